// The person names, their links, phone numbers and contact log as a user of `merlu` meets them:
// the old files of a company converted in one run, the records each table file then holds and
// the lines of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "conversion/converters/person_name_conversions.h"
#include "conversion/converters/phone_contact_log_conversions.h"
#include "conversion/tables/keenl_table.h"
#include "conversion/tables/pbemi_table.h"
#include "conversion/tables/pbenm_table.h"
#include "conversion/tables/pbepm_table.h"
#include "tests/conversion/converters/rule_conversions_support.h"
#include "tests/support/commit_refusal.h"
#include "tests/support/file_contents.h"

namespace conv {
namespace {

using convtest::ConversionInstallation;
using convtest::OldRecord;

template <class Old>
OldRecord old(const Old& record, std::string memo = {}) {
  const auto* bytes = reinterpret_cast<const std::byte*>(&record);
  return {std::vector<std::byte>(bytes, bytes + sizeof(Old)), std::move(memo)};
}

// The records of the row's table file after the run, typed, in physical order.
template <class Record>
std::vector<Record> records(const ConversionInstallation& company, const Conversion& row) {
  std::vector<Record> typed;
  for (const std::vector<std::byte>& bytes : company.converted(row)) {
    Record record;
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(Record));
    typed.push_back(record);
  }
  return typed;
}

bool logHasUnable(const ConversionInstallation& company) {
  for (const std::string& line : company.log()) {
    if (line.starts_with("Unable to")) return true;
  }
  return false;
}

PBepm_6Record phone6(std::int32_t sysId, std::int32_t owner, std::int32_t seq, std::string_view number) {
  PBepm_6Record phone;
  phone.SYSID = sysId;
  phone.ACTIVE = 1;
  phone.ECM_SYSID = owner;
  phone.SEQ = seq;
  phone.PH_T = "Home";
  phone.PH_A = "212";
  phone.PH_N = number;
  return phone;
}

PBenm_1Record person1(std::int32_t owner, std::int16_t seq, std::string_view name, std::string_view area,
                      std::string_view number, std::string_view extension) {
  PBenm_1Record person;
  person.ECM_SYSID = owner;
  person.SEQ = seq;
  person.NAME = name;
  person.PH_A = area;
  person.PH_N = number;
  person.PH_X = extension;
  return person;
}

// Set-1 persons get phone records and "P" links: a number the owner has already is found (also
// with a leading blank), a new one is added with the next free SYSID and the owner's next SEQ, an
// extension that is a word becomes the phone's type, an area code alone gives no phone, and parts
// that start with the character code 0 are blank. An owner without phones starts at SEQ 1.
TEST(PersonNames, Set1PersonsGetTheirPhonesAndPhoneLinks) {
  ConversionInstallation company;
  // Owner 7 has SEQ 1, owner 8 SEQ 5; the highest phone SYSID is 9.
  company.writeOld(ConvertPBepmSet6, {old(phone6(4, 7, 1, "5550000")), old(phone6(9, 8, 5, "5559999"))});
  KEenl_1Record emailLink;
  emailLink.SYSID = 3;
  emailLink.TYPE = "E";
  emailLink.ENM_SYSID = 1;
  emailLink.SEQ = 1;
  emailLink.LINK_SYSID = 44;
  company.writeOld(ConvertKEenlSet1, {old(emailLink)});
  const std::string nul3(3, '\0');
  company.writeOld(ConvertPBenmSet1, {
                                         old(person1(7, 1, "Alder", "212", "5551234", "")),
                                         old(person1(7, 2, "Birch", "212", " 5551234", "")),
                                         old(person1(7, 3, "Cedar", "212", "", "")),
                                         old(person1(8, 1, "Dogwood", "", "5553333", "cell")),
                                         old(person1(7, 4, "Elm", nul3, "5551234", "12")),
                                         old(person1(9, 1, "Fir", "", "5554444", "")),
                                     });
  EXPECT_TRUE(company.run({&ConvertPBepmSet6, &ConvertKEenlSet1, &ConvertPBenmSet1}).empty());
  EXPECT_FALSE(logHasUnable(company));
  EXPECT_TRUE(company.logHas("Converted PBepm: 2 records from set 6."));
  EXPECT_TRUE(company.logHas("Converted KEenl: 1 records from set 1."));
  EXPECT_TRUE(company.logHas("Converted PBenm: 6 records from set 1."));

  std::vector<PBenmRecord> persons = records<PBenmRecord>(company, ConvertPBenmSet1);
  ASSERT_EQ(persons.size(), 6u);
  struct Expected {
    std::int32_t epm;
    std::string area;
  };
  const std::vector<Expected> expected{{10, "212"}, {10, "212"}, {0, "212"}, {11, ""}, {12, ""}, {13, ""}};
  for (std::size_t i = 0; i < persons.size(); ++i) {
    SCOPED_TRACE(persons[i].NAME.str());
    EXPECT_EQ(persons[i].SYSID, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(persons[i].ACTIVE, 1);
    EXPECT_EQ(persons[i].EPM_SYSID, expected[i].epm);
    EXPECT_EQ(persons[i].PH_A.str(), expected[i].area);
    EXPECT_EQ(persons[i].EMA_SYSID, 0);
  }

  std::vector<PBepmRecord> phones = records<PBepmRecord>(company, ConvertPBepmSet6);
  ASSERT_EQ(phones.size(), 6u);
  struct Phone {
    std::int32_t sysId, owner, seq;
    std::string type, area, number, extension;
  };
  const std::vector<Phone> added{{10, 7, 2, "Assoc", "212", "5551234", ""},
                                 {11, 8, 6, "cell", "", "5553333", "cell"},
                                 {12, 7, 3, "Assoc", "", "5551234", "12"},
                                 {13, 9, 1, "Assoc", "", "5554444", ""}};
  for (std::size_t i = 0; i < added.size(); ++i) {
    const PBepmRecord& phone = phones[i + 2];
    SCOPED_TRACE(phone.SYSID);
    EXPECT_EQ(phone.SYSID, added[i].sysId);
    EXPECT_EQ(phone.ECM_SYSID, added[i].owner);
    EXPECT_EQ(phone.SEQ, added[i].seq);
    EXPECT_EQ(phone.PH_T.str(), added[i].type);
    EXPECT_EQ(phone.PH_A.str(), added[i].area);
    EXPECT_EQ(phone.PH_N.str(), added[i].number);
    EXPECT_EQ(phone.PH_X.str(), added[i].extension);
    EXPECT_EQ(phone.PH_C.str(), "1");
    EXPECT_EQ(phone.ACTIVE, 1);
    EXPECT_EQ(phone.DEFAULT, 0);
    EXPECT_EQ(phone.FLAG_MAIN, 0);
  }

  std::vector<KEenlRecord> links = records<KEenlRecord>(company, ConvertKEenlSet1);
  ASSERT_EQ(links.size(), 6u);
  EXPECT_EQ(links[0].TYPE.str(), "E");
  EXPECT_EQ(links[0].ACTIVE, 1);
  struct Link {
    std::int32_t sysId, person, phone;
    std::string text;
  };
  const std::vector<Link> phoneLinks{
      {4, 1, 10, "Assoc"}, {5, 2, 10, "Assoc"}, {6, 4, 11, "cell"}, {7, 5, 12, "Assoc"}, {8, 6, 13, "Assoc"}};
  for (std::size_t i = 0; i < phoneLinks.size(); ++i) {
    const KEenlRecord& link = links[i + 1];
    SCOPED_TRACE(link.SYSID);
    EXPECT_EQ(link.SYSID, phoneLinks[i].sysId);
    EXPECT_EQ(link.TYPE.str(), "P");
    EXPECT_EQ(link.ENM_SYSID, phoneLinks[i].person);
    EXPECT_EQ(link.LINK_SYSID, phoneLinks[i].phone);
    EXPECT_EQ(link.LINK_TEXT.str(), phoneLinks[i].text);
    EXPECT_EQ(link.SEQ, 1);
    EXPECT_EQ(link.ACTIVE, 1);
  }
}

// The phones and links set 1 adds reach their files in one commit, before PBenm is replaced: when
// that commit fails, the run stops and every table is as it was.
TEST(PersonNames, Set1PhonesAndLinksThatCannotBeCommittedLeaveEveryTableAsItWas) {
  ConversionInstallation company;
  company.writeOld(ConvertPBepmSet6, {old(phone6(4, 7, 1, "5550000"))});
  KEenl_1Record emailLink;
  emailLink.SYSID = 3;
  emailLink.TYPE = "E";
  emailLink.ENM_SYSID = 1;
  company.writeOld(ConvertKEenlSet1, {old(emailLink)});
  company.writeOld(ConvertPBenmSet1, {old(person1(7, 1, "Alder", "212", "5551234", "")),
                                      old(person1(8, 1, "Dogwood", "", "5553333", "cell"))});
  std::string persons = fixture::fileBytes(company.fileOf("PBENM.BTV"));
  {
    fixture::CommitRefusal refusal("PBEPM.BTV");
    company.run({&ConvertPBepmSet6, &ConvertKEenlSet1, &ConvertPBenmSet1});
  }
  EXPECT_TRUE(company.logHas("Converted PBepm: 1 records from set 6."));
  EXPECT_TRUE(company.logHas("Converted KEenl: 1 records from set 1."));
  const std::vector<std::string> log = company.log();
  auto startsWith = [](std::string_view start) {
    return [start](const std::string& l) { return l.starts_with(start); };
  };
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), startsWith("Writing EPM and ENL for ENM  Error: 90")));
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), startsWith("Converted PBenm")));
  EXPECT_EQ(records<PBepmRecord>(company, ConvertPBepmSet6).size(), 1u);
  EXPECT_EQ(records<KEenlRecord>(company, ConvertKEenlSet1).size(), 1u);
  EXPECT_EQ(fixture::fileBytes(company.fileOf("PBENM.BTV")), persons);
}

PBepm_3Record phone3(std::int32_t sysId, std::int32_t owner, std::uint8_t byDefault, std::string_view type) {
  PBepm_3Record phone;
  phone.SYSID = sysId;
  phone.ECM_SYSID = owner;
  phone.DEFAULT = byDefault;
  phone.PH_T = type;
  phone.PH_N = "555" + std::to_string(sysId);
  return phone;
}

// Set 3 numbers each owner's phones in backward K_EEM order; a record the key leaves out (no
// owner, default or type) still converts, after the others, and is logged.
TEST(PhoneNumbers, Set3NumbersEachOwnersPhonesAndKeepsThoseOutsideTheKey) {
  ConversionInstallation company;
  PBepm_3Record nulArea = phone3(5, 5, 0, "CELL");
  std::memset(nulArea.PH_A.data(), 0, 3);
  company.writeOld(ConvertPBepmSet3, {old(phone3(1, 7, 0, "WORK")), old(phone3(2, 0, 0, "")),
                                      old(phone3(3, 7, 1, "HOME")), old(nulArea), old(phone3(4, 7, 0, "FAX"))});
  EXPECT_TRUE(company.run({&ConvertPBepmSet3}).empty());
  EXPECT_TRUE(company.logHas("PBepm: 1 records outside EPM:K_EEM converted in record order."));
  EXPECT_TRUE(company.logHas("Converted PBepm: 5 records from set 3."));

  std::map<std::int32_t, PBepmRecord> bySysId;
  for (const PBepmRecord& phone : records<PBepmRecord>(company, ConvertPBepmSet3)) bySysId[phone.SYSID] = phone;
  ASSERT_EQ(bySysId.size(), 5u);
  const std::map<std::int32_t, std::int32_t> seq{{3, 1}, {1, 2}, {4, 3}, {5, 1}, {2, 1}};
  for (auto [sysId, expected] : seq) {
    SCOPED_TRACE(sysId);
    EXPECT_EQ(bySysId[sysId].SEQ, expected);
    EXPECT_EQ(bySysId[sysId].ACTIVE, 1);
    EXPECT_EQ(bySysId[sysId].PH_N.str(), "555" + std::to_string(sysId));
  }
  EXPECT_EQ(bySysId[2].ECM_SYSID, 0);
  EXPECT_EQ(bySysId[5].PH_A.str(), "");
  EXPECT_EQ(bySysId[5].PH_T.str(), "CELL");
}

// Set 1 also numbers the SYSIDs across the file in the same order, the left-out record last.
TEST(PhoneNumbers, Set1NumbersSysIdsInBackwardKeyOrder) {
  ConversionInstallation company;
  auto phone = [](std::int32_t owner, std::string_view type, std::string_view number) {
    PBepm_1Record record;
    record.ECM_SYSID = owner;
    record.PH_T = type;
    record.PH_A = "718";
    record.PH_N = number;
    record.PH_X = "22";
    return old(record);
  };
  company.writeOld(ConvertPBepmSet1,
                   {phone(0, "", "5550003"), phone(3, "FAX", "5550001"), phone(3, "WORK", "5550002")});
  EXPECT_TRUE(company.run({&ConvertPBepmSet1}).empty());
  EXPECT_TRUE(company.logHas("Converted PBepm: 3 records from set 1."));
  std::map<std::int32_t, PBepmRecord> bySysId;
  for (const PBepmRecord& record : records<PBepmRecord>(company, ConvertPBepmSet1)) bySysId[record.SYSID] = record;
  ASSERT_EQ(bySysId.size(), 3u);
  const std::vector<std::string> numbers{"", "5550002", "5550001", "5550003"};
  const std::vector<std::int32_t> seqs{0, 1, 2, 1};
  for (std::int32_t sysId = 1; sysId <= 3; ++sysId) {
    SCOPED_TRACE(sysId);
    EXPECT_EQ(bySysId[sysId].PH_N.str(), numbers[static_cast<std::size_t>(sysId)]);
    EXPECT_EQ(bySysId[sysId].SEQ, seqs[static_cast<std::size_t>(sysId)]);
    EXPECT_EQ(bySysId[sysId].FLAG_MAIN, 1);
    EXPECT_EQ(bySysId[sysId].PH_A.str(), "718");
    EXPECT_EQ(bySysId[sysId].PH_X.str(), "22");
  }
}

// Set-6 entries are numbered anew; set-2 entries get ACT_TYPE "A" and their memo.
TEST(ContactLog, EntriesAreNumberedAnewAndOldEntriesGetTheirTypeAndMemo) {
  {
    ConversionInstallation company;
    std::vector<OldRecord> entries;
    for (std::int32_t sysId : {10, 20, 30}) {
      PBemi_6Record entry;
      entry.SYSID = sysId;
      entry.ECM_SYSID = sysId / 10;
      entry.ACT_TYPE = "T";
      entries.push_back(old(entry, "note " + std::to_string(sysId)));
    }
    company.writeOld(ConvertPBemiSet6, entries);
    EXPECT_TRUE(company.run({&ConvertPBemiSet6}).empty());
    std::vector<PBemiRecord> converted = records<PBemiRecord>(company, ConvertPBemiSet6);
    ASSERT_EQ(converted.size(), 3u);
    for (std::int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(converted[i].SYSID, i + 1);
      EXPECT_EQ(converted[i].ECM_SYSID, i + 1);
      EXPECT_EQ(converted[i].ACT_TYPE.str(), "T");
      EXPECT_EQ(std::string(converted[i].MEMO.view()), "note " + std::to_string((i + 1) * 10));
    }
  }
  ConversionInstallation company;
  PBemi_2Record entry;
  entry.ECM_SYSID = 4;
  entry.CONTACT = "Ms Grey";
  const std::string memo = fixture::generatedMemo(600, 1);
  company.writeOld(ConvertPBemiSet2, {old(entry, memo)});
  EXPECT_TRUE(company.run({&ConvertPBemiSet2}).empty());
  EXPECT_TRUE(company.logHas("Converted PBemi: 1 records from set 2."));
  std::vector<PBemiRecord> converted = records<PBemiRecord>(company, ConvertPBemiSet2);
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_EQ(converted[0].SYSID, 1);
  EXPECT_EQ(converted[0].ACT_TYPE.str(), "A");
  EXPECT_EQ(converted[0].CONTACT.str(), "Ms Grey");
  EXPECT_EQ(std::string(converted[0].MEMO.view()), memo);
}

std::string label(const Conversion& row) { return std::string(row.to->label); }

// Sets 4 to 2 keep a person's links; set 4 keeps ACTIVE, sets 3 and 2 make the person active.
void expectPersonKeepsLinks(const Conversion& row, const std::vector<OldRecord>& written,
                            const ConversionInstallation& company) {
  std::vector<PBenmRecord> persons = records<PBenmRecord>(company, row);
  ASSERT_EQ(persons.size(), written.size());
  for (std::size_t i = 0; i < persons.size(); ++i) {
    const std::byte* old = written[i].bytes.data();
    auto oldValue = [&](std::string_view name) { return convtest::shown(*row.from->layout->find(name), old); };
    EXPECT_EQ(std::to_string(persons[i].SYSID), oldValue("SYSID"));
    EXPECT_EQ(std::to_string(persons[i].EPM_SYSID), oldValue("EPM_SYSID"));
    EXPECT_EQ(std::to_string(persons[i].EMA_SYSID), oldValue("EMA_SYSID"));
    EXPECT_EQ(std::to_string(persons[i].EWA_SYSID), oldValue("EWA_SYSID"));
    EXPECT_EQ(std::to_string(persons[i].ACTIVE), row.set == 4 ? oldValue("ACTIVE") : "1");
  }
}

// Every old set converts three records and an empty file, with its table's result line: the
// count always for names, links and phones, the empty form for the contact log. Each round
// converts every table at most once; the names of set 1 go first, with the files they add to.
TEST(PersonPhoneConversions, EveryOldSetWritesItsResultLine) {
  const std::vector<std::vector<const Conversion*>> rounds{
      {&ConvertPBepmSet1, &ConvertKEenlSet1, &ConvertPBenmSet1, &ConvertPBemiSet1},
      {&ConvertPBepmSet2, &ConvertPBenmSet2, &ConvertPBemiSet2},
      {&ConvertPBepmSet3, &ConvertPBenmSet3, &ConvertPBemiSet3},
      {&ConvertPBepmSet4, &ConvertPBenmSet4, &ConvertPBemiSet4},
      {&ConvertPBepmSet5, &ConvertPBemiSet5},
      {&ConvertPBepmSet6, &ConvertPBemiSet6}};
  for (int count : {3, 0}) {
    for (const std::vector<const Conversion*>& round : rounds) {
      ConversionInstallation company;
      std::map<const Conversion*, std::vector<OldRecord>> written;
      for (const Conversion* row : round) {
        written[row] = convtest::generatedRecords(*row->from, count);
        company.writeOld(*row, written[row]);
      }
      EXPECT_TRUE(company.run(round).empty());
      for (const Conversion* row : round) {
        std::string set = std::to_string(row->set);
        SCOPED_TRACE(label(*row) + " set " + set + ", records: " + std::to_string(count));
        EXPECT_TRUE(validRules(*row));
        std::string line =
            count == 0 && row->to == &PBemiDecl
                ? "Converted empty PBemi from set " + set + "."
                : "Converted " + label(*row) + ": " + std::to_string(count) + " records from set " + set + ".";
        EXPECT_TRUE(company.logHas(line)) << line;
        std::size_t expected = static_cast<std::size_t>(count);
        // Every generated person of set 1 has a number of its own: one phone each.
        if (row == &ConvertPBepmSet1) expected *= 2;
        if (row == &ConvertKEenlSet1) expected *= 2;
        EXPECT_EQ(company.converted(*row).size(), expected);
        if (row->to == &PBenmDecl && row->set >= 2) expectPersonKeepsLinks(*row, written[row], company);
      }
    }
  }
}

}  // namespace
}  // namespace conv
