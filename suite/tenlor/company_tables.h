// The company tables of the data set that the exports read through SQL: stores, price-level
// labels, the users' data-set names, job types, job cities and payables. Tables of the SQL
// database kind; the exports read them with their own statements, the data-set builder writes them
// through these declarations.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Declares the record, keys and table description of each company table at compile time. A field
// list is written once as a macro, RT_RECORD turns it into the record, and the TableDecl ties the
// record's layout to its keys and its SQL table. Each step uses the one before, so the order of
// list, record, key and table must stay. Every list takes F, G and X but uses only F.
#define STORE_FIELDS(F, G, X)   \
  F(Store, rt::Long)            \
  F(StoreName, rt::CString<81>) \
  F(Address1, rt::CString<31>)  \
  F(Address2, rt::CString<31>)  \
  F(City, rt::CString<31>)      \
  F(State, rt::CString<6>)      \
  F(Zip, rt::CString<11>)       \
  F(County, rt::CString<31>)    \
  F(Telephone, rt::CString<13>) \
  F(Fax, rt::CString<13>)       \
  F(TaxMethod, rt::CString<2>)  \
  F(InActive, rt::Byte)
RT_RECORD(StoreRecord, STORE_FIELDS)
inline constexpr rt::KeyDecl STO_KStore{"STO:KStore", "Store", rt::keyUnique | rt::keyPrimary};
// Being inline constexpr, this is one object shared by all the sources that include the header,
// and so are the key and layout it points to. The designated initialisers must keep the order of
// the members in rt::TableDecl.
inline constexpr rt::TableDecl StoreDecl{.label = "Store",
                                         .prefix = "STO",
                                         .driver = rt::Driver::MsSql,
                                         .file = "dbo.Store",
                                         .layout = &StoreRecordLayout,
                                         .keys = {&STO_KStore}};
// Evaluated by the compiler, so a declaration that rt::valid rejects stops the build instead of
// failing in a running export.
static_assert(rt::valid(StoreDecl));

// Each label is a column of its own, so a further price level needs a new line here as well as a
// column in the table. Every line but the last must end in a backslash, or the list stops there.
#define PRICE_LABELS_FIELDS(F, G, X) \
  F(Store, rt::Long)                 \
  F(PriceLabel1, rt::CString<31>)    \
  F(PriceLabel2, rt::CString<31>)    \
  F(PriceLabel3, rt::CString<31>)    \
  F(PriceLabel4, rt::CString<31>)    \
  F(PriceLabel5, rt::CString<31>)    \
  F(PriceLabel6, rt::CString<31>)    \
  F(PriceLabel7, rt::CString<31>)    \
  F(PriceLabel8, rt::CString<31>)    \
  F(PriceLabel9, rt::CString<31>)    \
  F(PriceLabel10, rt::CString<31>)   \
  F(PriceLabel11, rt::CString<31>)   \
  F(PriceLabel12, rt::CString<31>)   \
  F(PriceLabelSRP, rt::CString<31>)
RT_RECORD(PriceLabelsRecord, PRICE_LABELS_FIELDS)
inline constexpr rt::KeyDecl PLB_KStore{"PLB:KStore", "Store", rt::keyUnique | rt::keyPrimary};
// The key is the store number alone, so a store has at most one row holding all its labels.
inline constexpr rt::TableDecl PriceLabelsDecl{.label = "PriceLabels",
                                               .prefix = "PLB",
                                               .driver = rt::Driver::MsSql,
                                               .file = "dbo.PriceLabels",
                                               .layout = &PriceLabelsRecordLayout,
                                               .keys = {&PLB_KStore}};
static_assert(rt::valid(PriceLabelsDecl));

// The key names its column as text, so renaming User here means changing the string in USL_KUser
// too.
#define USER_LIST_FIELDS(F, G, X) \
  F(User, rt::CString<101>)       \
  F(PLUVName, rt::CString<101>)
RT_RECORD(UserListRecord, USER_LIST_FIELDS)
inline constexpr rt::KeyDecl USL_KUser{"USL:KUser", "User", rt::keyUnique | rt::keyPrimary};
// The unique key allows one row, and so one PLUVName, for each user.
inline constexpr rt::TableDecl UserListDecl{.label = "UserList",
                                            .prefix = "USL",
                                            .driver = rt::Driver::MsSql,
                                            .file = "dbo.UserList",
                                            .layout = &UserListRecordLayout,
                                            .keys = {&USL_KUser}};
static_assert(rt::valid(UserListDecl));

// JobType is the short code that the key uses; JobTypeFullName is not part of any key, so two
// codes may share a full name.
#define JOB_TYPE_FIELDS(F, G, X) \
  F(JobType, rt::CString<21>)    \
  F(JobTypeFullName, rt::CString<61>)
RT_RECORD(JobTypeRecord, JOB_TYPE_FIELDS)
inline constexpr rt::KeyDecl JBT_KJobType{"JBT:KJobType", "JobType", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl JobTypeDecl{.label = "JobType",
                                           .prefix = "JBT",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.JobType",
                                           .layout = &JobTypeRecordLayout,
                                           .keys = {&JBT_KJobType}};
static_assert(rt::valid(JobTypeDecl));

// Job cities; a stored city name may be longer than the 30 characters the city list hands out.
#define COUNTY_FIELDS(F, G, X)   \
  F(Job_City, rt::CString<61>)   \
  F(Job_State, rt::CString<11>)  \
  F(Job_County, rt::CString<31>) \
  F(ZipCode, rt::CString<11>)
RT_RECORD(CountyRecord, COUNTY_FIELDS)
inline constexpr rt::KeyDecl CTY_KCity{"CTY:KCity", "Job_City", rt::keyDuplicates};
// The only key allows duplicates and none is primary: the same city name may stand in several
// rows, for example once per zip code. A lookup by city alone therefore does not settle the state,
// county or zip.
inline constexpr rt::TableDecl CountyDecl{.label = "County",
                                          .prefix = "CTY",
                                          .driver = rt::Driver::MsSql,
                                          .file = "dbo.County",
                                          .layout = &CountyRecordLayout,
                                          .keys = {&CTY_KCity}};
static_assert(rt::valid(CountyDecl));

#define ACTS_PAY_FIELDS(F, G, X)    \
  F(VendorNumber, rt::CString<21>)  \
  F(InvoiceNumber, rt::CString<21>) \
  F(Amount, rt::Real)
RT_RECORD(ActsPayRecord, ACTS_PAY_FIELDS)
inline constexpr rt::KeyDecl ACP_KInvoice{"ACP:KInvoice", "VendorNumber InvoiceNumber", rt::keyUnique | rt::keyPrimary};
// The key joins vendor and invoice number, in that order. Invoice 1001 may occur once for each of
// two vendors, but a vendor cannot have two rows for it, so Amount is the single figure for that
// pair.
inline constexpr rt::TableDecl ActsPayDecl{.label = "ActsPay",
                                           .prefix = "ACP",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.ActsPay",
                                           .layout = &ActsPayRecordLayout,
                                           .keys = {&ACP_KInvoice}};
static_assert(rt::valid(ActsPayDecl));
