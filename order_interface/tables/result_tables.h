// The SQL result tables of the order interface library: record buffers that its statements read
// rows into, one per thread, bound to the thread's owner. They are never opened by a file name of
// their own: only their records and field names are used (the field names become the element names
// of the documents the exports write).
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The library's private one-field table: the first column of a probe statement.
#define NVESTA_PRIVATE_FIELDS(F, G, X) F(Value, rt::CString<256>)
RT_RECORD(NVestaPrivateRecord, NVESTA_PRIVATE_FIELDS)
inline constexpr rt::TableDecl NVestaPrivateDecl{
    .label = "NVestaPrivate", .prefix = "NVP", .driver = rt::Driver::MsSql, .layout = &NVestaPrivateRecordLayout};
static_assert(rt::valid(NVestaPrivateDecl));
RT_THREAD_TABLE(NVestaPrivate, NVP, NVestaPrivateRecord, NVestaPrivateDecl)

// A job city of the city list; 84 bytes.
#define CITY_RESULT_FIELDS(F, G, X) \
  F(JOB_CITY, rt::CString<31>)      \
  F(JOB_STATE, rt::CString<11>)     \
  F(JOB_COUNTY, rt::CString<31>)    \
  F(ZIPCODE, rt::CString<11>)
RT_RECORD(CityResultRecord, CITY_RESULT_FIELDS)
static_assert(sizeof(CityResultRecord) == 84);
inline constexpr rt::TableDecl CityResultDecl{
    .label = "CityResult", .prefix = "CTR", .driver = rt::Driver::MsSql, .layout = &CityResultRecordLayout};
static_assert(rt::valid(CityResultDecl));
RT_THREAD_TABLE(CityResult, CTR, CityResultRecord, CityResultDecl)

// A store of the parameters document; 260 bytes.
#define STORE_LIST_FIELDS(F, G, X) \
  F(STORE, rt::Long)               \
  F(STOREDISPLAY, rt::CString<4>)  \
  F(STORENAME, rt::CString<81>)    \
  F(USEDBYUSEROE, rt::Byte)        \
  F(USEDBYUSERINV, rt::Byte)       \
  F(ADDRESS1, rt::CString<31>)     \
  F(ADDRESS2, rt::CString<31>)     \
  F(CITY, rt::CString<31>)         \
  F(STATE, rt::CString<6>)         \
  F(ZIP, rt::CString<11>)          \
  F(COUNTY, rt::CString<31>)       \
  F(TELEPHONE, rt::CString<13>)    \
  F(FAX, rt::CString<13>)          \
  F(TAXMETHOD, rt::CString<2>)
RT_RECORD(StoreListRecord, STORE_LIST_FIELDS)
static_assert(sizeof(StoreListRecord) == 260);
inline constexpr rt::TableDecl StoreListDecl{
    .label = "StoreList", .prefix = "STL", .driver = rt::Driver::MsSql, .layout = &StoreListRecordLayout};
static_assert(rt::valid(StoreListDecl));
RT_THREAD_TABLE(StoreList, STL, StoreListRecord, StoreListDecl)

// The price-level labels of a store; 403 bytes.
#define PRICE_LABEL_FIELDS(F, G, X) \
  F(PRICELABEL1, rt::CString<31>)   \
  F(PRICELABEL2, rt::CString<31>)   \
  F(PRICELABEL3, rt::CString<31>)   \
  F(PRICELABEL4, rt::CString<31>)   \
  F(PRICELABEL5, rt::CString<31>)   \
  F(PRICELABEL6, rt::CString<31>)   \
  F(PRICELABEL7, rt::CString<31>)   \
  F(PRICELABEL8, rt::CString<31>)   \
  F(PRICELABEL9, rt::CString<31>)   \
  F(PRICELABEL10, rt::CString<31>)  \
  F(PRICELABEL11, rt::CString<31>)  \
  F(PRICELABEL12, rt::CString<31>)  \
  F(SRP, rt::CString<31>)
RT_RECORD(PriceLabelRecord, PRICE_LABEL_FIELDS)
static_assert(sizeof(PriceLabelRecord) == 403);
inline constexpr rt::TableDecl PriceLabelDecl{
    .label = "PriceLabel", .prefix = "PRL", .driver = rt::Driver::MsSql, .layout = &PriceLabelRecordLayout};
static_assert(rt::valid(PriceLabelDecl));
RT_THREAD_TABLE(PriceLabel, PRL, PriceLabelRecord, PriceLabelDecl)
