/*
 * Builds a complete demo installation in a given folder from constant tables: settings, a company
 * list, and for two companies a report dictionary with one order form, users, staff with a week's
 * schedule, and a ledger. A third company gets its data in the oldest layouts. The constant rows
 * refer to one another by array index, and the add functions turn these into record ids by adding
 * one, so the order of the rows is part of the data. Everything is written through one
 * InstallationBuilder, which makeDemoInstallation creates and passes to a helper for each part.
 */
#include "tools/demo_installation.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "conversion/tables/pwuserid_table.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/date_time.h"
#include "staff/tables/kests_table.h"
#include "staff/tables/kestt_table.h"
#include "suite/varnix32/central_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/login_table.h"
#include "tools/demo_ledger.h"
#include "tools/fixture/central_records.h"
#include "tools/fixture/company_folder.h"
#include "tools/fixture/installation_builder.h"

namespace fixture {
namespace {

// One key of the SETUP section; makeDemoInstallation writes the same list to both INI files.
struct Setting {
  std::string_view key;
  std::string_view value;
};

// The suite settings of a Btrieve installation whose drive O: is the installation folder, as a
// program leaves them when it ends (the bare directory keys beside those of the database kind).
constexpr std::array<Setting, 11> suiteSettings{{
    {"KEL:WorkingDir", "O:\\KELVO\\_System\\"},
    {"KEL:ProgramDir", "O:\\"},
    {"KEL:WorkingDirBTV", "O:\\KELVO\\_System\\"},
    {"KEL:ProgramDirBTV", "O:\\"},
    {"KEL:SQLdbConnectPathBTV", "O:\\"},
    {"KEL:DefaultCompanyCode", "DEMO1"},
    {"KEL:LastOpenedCompanyCode", "DEMO1"},
    {"KEL:OpenType", "NONE"},
    {"KEL:Diagnostics", "0"},
    {"KEL:BaseFontSize", "9"},
    {"KEL:BKU_ID", "1"},
}};

// A company's code, its name, and its folder relative to the installation, without drive or
// closing backslash; `listed` and the add functions put those on.
struct Company {
  std::string_view code;
  std::string_view name;
  std::string_view folder;
};

// The companies filled with current data. The settings name DEMO1 as the default and last opened
// company, and it alone gets `true` in the addLedger call, so changing its code means changing
// those places too.
constexpr std::array<Company, 2> companies{{
    {"DEMO1", "Harbour Floor Coverings", "DATA\\DEMO1"},
    {"DEMO2", "Northgate Carpet Mills", "DATA\\DEMO2"},
}};

// The report dictionary every demo company starts with: file types, their sections and fields.
struct FieldRow {
  int section;  // index into sections
  std::string_view name;
  std::string_view picture;
  std::string_view alignment;
};
// A section's own place in `sections` matters as well: FieldRow refers to it, and its record id is
// that index plus one.
struct SectionRow {
  int fileType;  // index into fileTypes
  std::string_view name;
};
struct FileTypeRow {
  std::string_view type;
  std::string_view name;
};

// Append new rows at the end: inserting one earlier shifts the ids of those after it and breaks
// the indexes held in `sections`, as well as the order form, which names file type 2.
constexpr std::array<FileTypeRow, 2> fileTypes{{{"INV", "Invoices"}, {"ORD", "Orders"}}};
constexpr std::array<SectionRow, 4> sections{
    {{0, "Invoice Header"}, {0, "Invoice Lines"}, {1, "Order Header"}, {1, "Order Lines"}}};
// A field's number is its index plus one, counted across the sections. "Order Number" stands at
// index 6 and so has number 7, which the order form's control repeats as a literal; a row inserted
// before it would make that control point at another field.
constexpr std::array<FieldRow, 12> fields{{
    {0, "Invoice Number", "@n_8", "R"},
    {0, "Invoice Date", "@d2", "L"},
    {0, "Customer Name", "@s40", "L"},
    {1, "Item Code", "@s15", "L"},
    {1, "Quantity", "@n-_11.2", "R"},
    {1, "Line Amount", "@n-15.2", "R"},
    {2, "Order Number", "@n_8", "R"},
    {2, "Order Date", "@d2", "L"},
    {2, "Salesperson", "@s30", "L"},
    {3, "Style", "@s20", "L"},
    {3, "Colour", "@s20", "L"},
    {3, "Width", "@n5.2", "R"},
}};

// A company whose data is still in the oldest record layouts, for the data converter to upgrade.
constexpr Company oldCompany{"DEMO3", "Bayside Rugs (old layouts)", "DATA\\DEMO3"};

// Makes the company list's row, with the folder as a full path on drive O: DATA\DEMO1 becomes
// O:\DATA\DEMO1.
LocationRecord listed(const Company& company) {
  LocationRecord row;
  row.CODE = company.code;
  row.NAME = company.name;
  row.PATH = "O:\\" + std::string(company.folder);
  return row;
}

// The old company is listed last but kept out of `companies`, so the loop that writes current
// tables passes it by and its folder stays in the old layouts.
std::vector<LocationRecord> companyList() {
  std::vector<LocationRecord> rows;
  for (const Company& company : companies) rows.push_back(listed(company));
  rows.push_back(listed(oldCompany));
  return rows;
}

// Writes the five report tables into one company's folder. Ids start at 1 in each table and are
// the same in every company, which is fine because each company has its own files.
void addReportDictionary(InstallationBuilder& demo, std::string_view folder) {
  const std::string at = std::string(folder) + "\\";
  std::vector<KErftRecord> types(fileTypes.size());
  for (std::size_t i = 0; i < fileTypes.size(); ++i) {
    types[i].SysID = static_cast<std::int32_t>(i + 1);
    types[i].Type = fileTypes[i].type;
    types[i].FileType = fileTypes[i].name;
  }
  std::vector<KErfsRecord> sectionRows(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    sectionRows[i].SysID = static_cast<std::int32_t>(i + 1);
    sectionRows[i].RFT_SysID = sections[i].fileType + 1;
    sectionRows[i].SectionName = sections[i].name;
  }
  std::vector<KErflRecord> fieldRows(fields.size());
  // One counter per section, so Sequence starts again at 1 in each while SysID runs on through the
  // whole table.
  std::vector<int> sequence(sections.size(), 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldRow& field = fields[i];
    KErflRecord& row = fieldRows[i];
    row.SysID = static_cast<std::int32_t>(i + 1);
    // The file type is taken from the field's section, so the two cannot disagree. For "Order
    // Number" (index 6, section 2) this gives file type 2, section 3, Sequence 1 and SysID 7.
    row.RFT_SysID = sections[static_cast<std::size_t>(field.section)].fileType + 1;
    row.RFS_SysID = field.section + 1;
    row.Sequence = ++sequence[static_cast<std::size_t>(field.section)];
    row.FieldName = field.name;
    row.FieldNumber = static_cast<std::int32_t>(i + 1);
    row.AllowedUse = "Detail";
    row.FieldPicture = field.picture;
    row.Alignment = field.alignment;
  }
  // One small order form: a body holding a title, the order number, a rule and a box.
  KErdfRecord form;
  form.SysID = 1;
  // File type 2 is "Orders", the second row of `fileTypes`.
  form.RFT_SysID = 2;
  form.RDFCode = "OF1";
  form.ReportName = "Order Form";
  form.REPORTTYPE = "Form";
  form.PAGEHEIGHT = 11000;
  form.PAGEWIDTH = 8500;
  form.PAGEORIENTATION = "Portrait";
  form.TYPEFACE = "Arial";
  form.FONTSIZE = 10;
  form.FONTSTYLE = 400;
  form.TOPMARGIN = form.BOTTOMMARGIN = form.LEFTMARGIN = form.RIGHTMARGIN = 1000;
  // Makes one control of form 1; its id serves as its Sequence too, and `at` holds x, y, width and
  // height in that order. The level letter decides the rest: "L" and "X" get typeface "0", size 1
  // and style 0 in place of Arial, 10 and 400; "X" alone gets OFFSET -1, and "F" alone an
  // alignment.
  auto formControl = [](std::int32_t id, std::int32_t parent, std::string_view level, std::string_view type,
                        std::string_view name, std::array<std::int32_t, 4> at) {
    KErcfRecord r;
    r.SysID = id;
    r.ParentSysid = parent;
    r.RDF_SysID = 1;
    r.Sequence = id;
    r.Level = level;
    r.FieldType = type;
    r.FieldName = name;
    r.PAGETYPE = "1FIL";
    r.XPOS = at[0];
    r.YPOS = at[1];
    r.WIDTH = at[2];
    r.HEIGHT = at[3];
    r.TYPEFACE = level == "L" || level == "X" ? "0" : "Arial";
    r.FONTSIZE = level == "L" || level == "X" ? 1 : 10;
    r.FONTSTYLE = level == "L" || level == "X" ? 0 : 400;
    r.OFFSET = level == "X" ? -1 : 0;
    r.ALIGNMENT = level == "F" ? "L" : "";
    return r;
  };
  // Built apart from the others because it shows a dictionary field and needs that field's number
  // and picture, which formControl does not set. It takes id 3, between the title and the line.
  KErcfRecord number = formControl(3, 1, "F", "Variable", "Order Number", {200, 800, 1500, 200});
  number.FieldNumber = 7;
  number.FIELDPICTURE = "@n_8";
  // Control 1 is the body, and the parent of all five, itself included. Its width is the page
  // width less both side margins: 8500 - 1000 - 1000 = 6500. The line and the box end at 200 +
  // 6000 = 6200, within that width.
  const std::array<KErcfRecord, 5> formControls{
      formControl(1, 1, "B", "Other", "Body", {0, 1125, 6500, 6750}),
      formControl(2, 1, "F", "Constant", "ORDER CONFIRMATION", {200, 200, 3000, 250}), number,
      formControl(4, 1, "L", "Other", "Line", {200, 1200, 6000, 0}),
      formControl(5, 1, "X", "Other", "Box", {200, 1500, 6000, 2000})};
  demo.table(KErftDecl, at + "KERFT.BTV", std::span<const KErftRecord>(types))
      .table(KErfsDecl, at + "KERFS.BTV", std::span<const KErfsRecord>(sectionRows))
      .table(KErflDecl, at + "KERFL.BTV", std::span<const KErflRecord>(fieldRows))
      .table(KErdfDecl, at + "KERDF.BTV", std::span<const KErdfRecord>(&form, 1))
      .table(KErcfDecl, at + "KERCF.BTV", std::span<const KErcfRecord>(formControls));
}

// The company's users of the suite's own sign-on: an encrypted table, readable only with its
// owner password.
void addUsers(InstallationBuilder& demo, std::string_view folder) {
  // The second user is given no e-mail address; the other fields are filled for both.
  std::array<PWUserIDRecord, 2> users;
  users[0].SYSID = 1;
  users[0].ID = "ADMIN";
  users[0].NAME = "Administrator";
  users[0].EMAIL = "admin@harbour-floors.example";
  users[0].PW = "harbour-admin";
  users[1].SYSID = 2;
  users[1].ID = "CLERK";
  users[1].NAME = "Order Clerk";
  users[1].PW = "harbour-clerk";
  // Both loops go by reference; with copies the levels would be lost and the stored records would
  // keep their initial values.
  for (PWUserIDRecord& user : users) {
    for (auto& level : user.LVL) level = 1;
  }
  demo.table(PWUserIDDecl, std::string(folder) + "\\PWUserID.BTV", std::span<const PWUserIDRecord>(users));
}

// The zip is text because these begin with a zero, and the phone number leaves out the area code,
// which addStaff sets to the same value for everyone.
struct StaffRow {
  std::string_view code, name, region, zip, city, phone;
  std::int32_t distance;
};

constexpr std::array<StaffRow, 4> staffRows{{
    {"ALB", "Alan Brooks", "North", "04101", "Portland", "5550142", 12},
    {"MKR", "Maria Kerr", "Harbour", "04005", "Biddeford", "5550178", 25},
    {"SJT", "Sam Jett", "North", "04240", "Lewiston", "5550119", 40},
    {"TWE", "Tina Weller", "South", "03801", "Portsmouth", "5550163", 55},
}};

// The company's installers and a week of their schedule, mornings and afternoons.
void addStaff(InstallationBuilder& demo, std::string_view folder) {
  std::vector<KEsttRecord> staff(staffRows.size());
  std::vector<KEstsRecord> schedule;
  // A fixed date makes every run produce the same schedule. It is a Monday, so adding 0 to 4 below
  // stays within the weekdays marked as worked.
  const rt::Date monday = rt::dateOf(3, 16, 2026);
  for (std::size_t i = 0; i < staffRows.size(); ++i) {
    const StaffRow& row = staffRows[i];
    KEsttRecord& member = staff[i];
    member.SYSID = static_cast<std::int32_t>(i + 1);
    member.STAFFCODE = row.code;
    member.NAME = row.name;
    member.REGION = row.region;
    member.COMPANY = "Harbour Floor Coverings";
    member.ZIP = row.zip;
    member.CITY = row.city;
    member.PH_A = "207";
    member.PH_N = row.phone;
    member.DISTANCE = row.distance;
    // Monday to Friday, 4 units each morning and each afternoon, which add up to the daily
    // capability of 8 set below.
    member.MON = member.TUE = member.WED = member.THU = member.FRI = 1;
    member.MONAMUNITS = member.TUEAMUNITS = member.WEDAMUNITS = member.THUAMUNITS = member.FRIAMUNITS = 4;
    member.MONPMUNITS = member.TUEPMUNITS = member.WEDPMUNITS = member.THUPMUNITS = member.FRIPMUNITS = 4;
    member.DAILYRESOURCECAPABILITY = 8;
    for (int day = 0; day < 5; ++day) {
      for (std::string_view half : {"A", "P"}) {
        KEstsRecord entry;
        // Taken before the entry is added, so ids run from 1 without gaps: 4 people, 5 days and 2
        // halves give 1 to 40.
        entry.SYSID = static_cast<std::int32_t>(schedule.size() + 1);
        entry.STAFFCODE = row.code;
        entry.INSTALLDATE = monday + day;
        entry.AMPM = half;
        entry.AVAILABLEUNITS = 4;
        // Varies the load from free to fully booked without passing the 4 available units, since
        // the remainder is 0 to 4. The third person (i = 2) has 2, 3, 4, 0, 1 units from Monday to
        // Friday, the same in both halves of a day.
        entry.SCHEDULEDUNITS = static_cast<std::int32_t>((i + static_cast<std::size_t>(day)) % 5);
        schedule.push_back(entry);
      }
    }
  }
  const std::string at = std::string(folder) + "\\";
  demo.table(KEsttDecl, at + "KESTT.BTV", std::span<const KEsttRecord>(staff))
      .table(KEstsDecl, at + "KESTS.BTV", std::span<const KEstsRecord>(schedule));
}

}  // namespace

void makeDemoInstallation(const std::filesystem::path& folder) {
  InstallationBuilder demo{folder};
  demo.drive('O', ".");
  for (std::string_view iniFile : {"TarvinUtil.INI", "Tarvin.INI"}) {
    for (const Setting& setting : suiteSettings) demo.ini(iniFile, "SETUP", setting.key, setting.value);
  }
  // The list is kept in a named variable because the span passed to `table` below only refers to
  // it.
  const std::vector<LocationRecord> locations = companyList();
  // The sign-on table and the installation's own Central.BTV are made without records; with no
  // rows to deduce the record type from, it is named explicitly.
  demo.folder("KELVO\\_System")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "0")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:Show_Global_Init", "0")
      .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(locations))
      .table<LoginRecord>(LoginDecl, "KELVO\\_System\\Login.BTV")
      .table<CentralRecord>(CentralDecl, "Central.BTV")
      .folder("KELVO\\Live")
      .file("KELVO\\Live\\PBzip.BTV");
  for (const Company& company : companies) {
    demo.folder(company.folder)
        .table(CentralDecl, std::string(company.folder) + "\\Central.BTV",
               std::span<const CentralRecord>(centralRecords(company.name)));
    addReportDictionary(demo, company.folder);
    addUsers(demo, company.folder);
    addStaff(demo, company.folder);
    addLedger(demo, company.folder, company.code == "DEMO1");
  }
  // Writes the folder of the listed old company. The path is spelled out here and must stay equal
  // to the one `listed` builds from oldCompany.folder, or the company list would point elsewhere.
  writeCompanyFolder(demo, {.name = oldCompany.name,
                            .folder = "O:\\DATA\\DEMO3",
                            .zipFolder = "O:\\ZIPS",
                            .layouts = FolderLayouts::oldest});
}

}  // namespace fixture
