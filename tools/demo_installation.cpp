#include "tools/demo_installation.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/tables/pwuserid_table.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/tables/pblnk_table.h"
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
#include "tools/fixture/installation_builder.h"

namespace fixture {
namespace {

struct Setting {
  std::string_view key;
  std::string_view value;
};

// The suite settings of a Btrieve installation whose drive O: is the installation folder.
constexpr std::array<Setting, 9> suiteSettings{{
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

struct Company {
  std::string_view code;
  std::string_view name;
  std::string_view folder;
};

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
struct SectionRow {
  int fileType;  // index into fileTypes
  std::string_view name;
};
struct FileTypeRow {
  std::string_view type;
  std::string_view name;
};

constexpr std::array<FileTypeRow, 2> fileTypes{{{"INV", "Invoices"}, {"ORD", "Orders"}}};
constexpr std::array<SectionRow, 4> sections{
    {{0, "Invoice Header"}, {0, "Invoice Lines"}, {1, "Order Header"}, {1, "Order Lines"}}};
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

std::vector<LocationRecord> companyList() {
  std::vector<LocationRecord> rows(companies.size());
  for (std::size_t i = 0; i < companies.size(); ++i) {
    rows[i].CODE = companies[i].code;
    rows[i].NAME = companies[i].name;
    rows[i].PATH = "O:\\" + std::string(companies[i].folder);
  }
  return rows;
}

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
  std::vector<int> sequence(sections.size(), 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldRow& field = fields[i];
    KErflRecord& row = fieldRows[i];
    row.SysID = static_cast<std::int32_t>(i + 1);
    row.RFT_SysID = sections[static_cast<std::size_t>(field.section)].fileType + 1;
    row.RFS_SysID = field.section + 1;
    row.Sequence = ++sequence[static_cast<std::size_t>(field.section)];
    row.FieldName = field.name;
    row.FieldNumber = static_cast<std::int32_t>(i + 1);
    row.AllowedUse = "Detail";
    row.FieldPicture = field.picture;
    row.Alignment = field.alignment;
  }
  demo.table(KErftDecl, at + "KERFT.BTV", std::span<const KErftRecord>(types))
      .table(KErfsDecl, at + "KERFS.BTV", std::span<const KErfsRecord>(sectionRows))
      .table(KErflDecl, at + "KERFL.BTV", std::span<const KErflRecord>(fieldRows))
      .table<KErdfRecord>(KErdfDecl, at + "KERDF.BTV")
      .table<KErcfRecord>(KErcfDecl, at + "KERCF.BTV");
}

// The company's users of the suite's own sign-on: an encrypted table, readable only with its
// owner password.
void addUsers(InstallationBuilder& demo, std::string_view folder) {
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
  for (PWUserIDRecord& user : users) {
    for (auto& level : user.LVL) level = 1;
  }
  demo.table(PWUserIDDecl, std::string(folder) + "\\PWUserID.BTV", std::span<const PWUserIDRecord>(users));
}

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
    member.MON = member.TUE = member.WED = member.THU = member.FRI = 1;
    member.MONAMUNITS = member.TUEAMUNITS = member.WEDAMUNITS = member.THUAMUNITS = member.FRIAMUNITS = 4;
    member.MONPMUNITS = member.TUEPMUNITS = member.WEDPMUNITS = member.THUPMUNITS = member.FRIPMUNITS = 4;
    member.DAILYRESOURCECAPABILITY = 8;
    for (int day = 0; day < 5; ++day) {
      for (std::string_view half : {"A", "P"}) {
        KEstsRecord entry;
        entry.SYSID = static_cast<std::int32_t>(schedule.size() + 1);
        entry.STAFFCODE = row.code;
        entry.INSTALLDATE = monday + day;
        entry.AMPM = half;
        entry.AVAILABLEUNITS = 4;
        entry.SCHEDULEDUNITS = static_cast<std::int32_t>((i + static_cast<std::size_t>(day)) % 5);
        schedule.push_back(entry);
      }
    }
  }
  const std::string at = std::string(folder) + "\\";
  demo.table(KEsttDecl, at + "KESTT.BTV", std::span<const KEsttRecord>(staff))
      .table(KEstsDecl, at + "KESTS.BTV", std::span<const KEstsRecord>(schedule));
}

struct AccountRow {
  std::string_view num1, title, level, type, bal;
};

constexpr std::array<AccountRow, 24> accountRows{{
    {"1000", "Cash at Bank", "D", "B", "D"},          {"1010", "Petty Cash", "D", "B", "D"},
    {"1100", "Trade Debtors", "D", "B", "D"},         {"1200", "Stock of Carpet", "D", "B", "D"},
    {"1210", "Stock of Vinyl", "D", "B", "D"},        {"1220", "Stock of Underlay", "D", "B", "D"},
    {"1500", "Vans and Equipment", "D", "B", "D"},    {"2000", "Trade Creditors", "D", "B", "C"},
    {"2100", "Sales Tax Payable", "D", "B", "C"},     {"2200", "Wages Payable", "D", "B", "C"},
    {"3000", "Owners Equity", "D", "B", "C"},         {"3100", "Retained Earnings", "D", "B", "C"},
    {"4000", "Sales - Carpet", "D", "P", "C"},        {"4010", "Sales - Vinyl", "D", "P", "C"},
    {"4100", "Installation Fees", "D", "P", "C"},     {"5000", "Purchases - Carpet", "D", "P", "D"},
    {"5010", "Purchases - Vinyl", "D", "P", "D"},     {"6000", "Wages", "D", "P", "D"},
    {"6100", "Vehicle Running Costs", "D", "P", "D"}, {"6200", "Rent", "D", "P", "D"},
    {"6300", "Power and Light", "D", "P", "D"},       {"6400", "Telephone", "D", "P", "D"},
    {"6500", "Advertising", "D", "P", "D"},           {"6900", "Sundry Expenses", "D", "P", "D"},
}};

// The general ledger: the accounts, their balances for three year codes, a few hundred
// transactions in batches, and links between accounts and their export codes.
void addLedger(InstallationBuilder& demo, std::string_view folder) {
  std::vector<GLaccRecord> accounts(accountRows.size());
  std::vector<GLbalRecord> balances;
  std::vector<GLtrnRecord> transactions;
  std::vector<PBlnkRecord> links;
  for (std::size_t i = 0; i < accountRows.size(); ++i) {
    const AccountRow& row = accountRows[i];
    GLaccRecord& account = accounts[i];
    account.SYSID = static_cast<std::int32_t>(i + 1);
    account.ACTIVE = 1;
    account.NUM1 = row.num1;
    account.NUM2 = "00";
    account.TITLE = row.title;
    account.LEVEL = row.level;
    account.TYPE = row.type;
    account.BAL = row.bal;
    account.PROMPT = "N";
    account.SPLIT = "N";
    account.CODE2 = "EX" + std::string(row.num1);
    int n = 0;
    for (std::string_view year : {"LST", "CUR", "NXT"}) {
      GLbalRecord balance;
      balance.GLA_SYSID = account.SYSID;
      balance.YEAR = year;
      balance.PBN_NUM = static_cast<std::int32_t>(100 + i * 3 + static_cast<std::size_t>(n++));
      balance.OPEN = static_cast<double>((i * 1375) % 20000) / 4.0;
      for (std::size_t p = 0; p < 13; ++p) {
        balance.DEB[p] = static_cast<double>((i + p) * 125 % 3000);
        balance.CRD[p] = static_cast<double>((i * 7 + p) * 90 % 2500);
      }
      balances.push_back(balance);
    }
    PBlnkRecord link;
    link.SYSID = static_cast<std::int32_t>(i + 1);
    link.TYPE = i % 2 == 0 ? "GX" : "GT";
    link.SYSID1 = account.SYSID;
    link.CODE1 = row.num1;
    link.SYSID2 = static_cast<std::int32_t>(500 + i);
    link.CODE2 = "EX" + std::string(row.num1);
    link.FLAG1 = "Y";
    link.RATE = static_cast<double>(i % 5) * 2.5;
    links.push_back(link);
  }
  const rt::Date firstDay = rt::dateOf(1, 5, 2026);
  for (std::int32_t id = 1; id <= 300; ++id) {
    GLtrnRecord entry;
    auto n = static_cast<std::size_t>(id);
    entry.SYSID = id;
    entry.TYPE = std::string(1, "GSPB"[n % 4]);
    entry.GLA_SYSID = static_cast<std::int32_t>(n * 7 % accountRows.size() + 1);
    entry.BATCH = 1000 + id / 10;
    entry.POSTED = id <= 240 ? 1 : 0;
    entry.DATE = firstDay + id / 4;
    entry.AMT = static_cast<double>(n * 3719 % 250000) / 100.0;
    entry.SIGN = id % 2 == 0 ? "C" : "D";
    entry.ENT_TYP = "G";
    entry.CODE = "TR" + std::to_string(id % 17);
    entry.REF = "REF" + std::to_string(1000 + id / 10);
    entry.DESC = "Entry " + std::to_string(id) + " of batch " + std::to_string(1000 + id / 10);
    entry.ORIGIN = "GL";
    transactions.push_back(entry);
  }
  const std::string at = std::string(folder) + "\\";
  demo.table(GLaccDecl, at + "GLacc.BTV", std::span<const GLaccRecord>(accounts))
      .table(GLbalDecl, at + "GLbal.BTV", std::span<const GLbalRecord>(balances))
      .table(GLtrnDecl, at + "GLtrn.BTV", std::span<const GLtrnRecord>(transactions))
      .table(PBlnkDecl, at + "PBlnk.BTV", std::span<const PBlnkRecord>(links));
}

}  // namespace

void makeDemoInstallation(const std::filesystem::path& folder) {
  InstallationBuilder demo{folder};
  demo.drive('O', ".");
  for (std::string_view iniFile : {"TarvinUtil.INI", "Tarvin.INI"}) {
    for (const Setting& setting : suiteSettings) demo.ini(iniFile, "SETUP", setting.key, setting.value);
  }
  const std::vector<LocationRecord> locations = companyList();
  demo.folder("KELVO\\_System")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "0")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:Show_Global_Init", "0")
      .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(locations))
      .table<LoginRecord>(LoginDecl, "KELVO\\_System\\Login.BTV")
      .table<CentralRecord>(CentralDecl, "Central.BTV")
      .folder("KELVO\\Live")
      .file("KELVO\\Live\\PBzip.BTV");
  for (const Company& company : companies) {
    demo.folder(company.folder);
    addReportDictionary(demo, company.folder);
    addUsers(demo, company.folder);
    addStaff(demo, company.folder);
    addLedger(demo, company.folder);
  }
}

}  // namespace fixture
