// Every declaration of the converter, current layouts and old sets: the record and memo sizes
// its table states, the binding to the run's name variables, and a file that each creates under
// its name variable and opens again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "conversion/tables/bkmst_table.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/bksup_table.h"
#include "conversion/tables/bkvcg_table.h"
#include "conversion/tables/bkvlk_table.h"
#include "conversion/tables/bkvtu_table.h"
#include "conversion/tables/bkvty_table.h"
#include "conversion/tables/bkvtz_table.h"
#include "conversion/tables/cmeit_table.h"
#include "conversion/tables/conversion_names.h"
#include "conversion/tables/glacc_sets.h"
#include "conversion/tables/glper_table.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/kednh_table.h"
#include "conversion/tables/kedni_table.h"
#include "conversion/tables/kednr_table.h"
#include "conversion/tables/kednx_table.h"
#include "conversion/tables/kedpf_table.h"
#include "conversion/tables/keema_table.h"
#include "conversion/tables/keenl_table.h"
#include "conversion/tables/keers_table.h"
#include "conversion/tables/keewa_table.h"
#include "conversion/tables/keoop_table.h"
#include "conversion/tables/kerdf_sets.h"
#include "conversion/tables/kerft_sets.h"
#include "conversion/tables/kerzl_table.h"
#include "conversion/tables/kesdf_table.h"
#include "conversion/tables/kesdl_table.h"
#include "conversion/tables/kessv_table.h"
#include "conversion/tables/kests_sets.h"
#include "conversion/tables/kestt_sets.h"
#include "conversion/tables/pb3mm_table.h"
#include "conversion/tables/pb7mm_table.h"
#include "conversion/tables/pbaha_table.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbddv_table.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pbdpm_table.h"
#include "conversion/tables/pbdri_table.h"
#include "conversion/tables/pbdsv_table.h"
#include "conversion/tables/pbeam_table.h"
#include "conversion/tables/pbecm_table.h"
#include "conversion/tables/pbegl_table.h"
#include "conversion/tables/pbeil_table.h"
#include "conversion/tables/pbemi_table.h"
#include "conversion/tables/pbemv_table.h"
#include "conversion/tables/pbenm_table.h"
#include "conversion/tables/pbepm_table.h"
#include "conversion/tables/pbgcl_table.h"
#include "conversion/tables/pbggl_table.h"
#include "conversion/tables/pbgid_table.h"
#include "conversion/tables/pbiii_table.h"
#include "conversion/tables/pbiim_table.h"
#include "conversion/tables/pbiit_table.h"
#include "conversion/tables/pbisl_table.h"
#include "conversion/tables/pbism_table.h"
#include "conversion/tables/pbkcl_table.h"
#include "conversion/tables/pbkpm_table.h"
#include "conversion/tables/pblnk_sets.h"
#include "conversion/tables/pbnum_table.h"
#include "conversion/tables/pbooi_table.h"
#include "conversion/tables/pboom_table.h"
#include "conversion/tables/pbsdv_table.h"
#include "conversion/tables/pbspm_table.h"
#include "conversion/tables/pbstf_table.h"
#include "conversion/tables/pbstr_table.h"
#include "conversion/tables/pbzip_table.h"
#include "conversion/tables/pwmodule_table.h"
#include "conversion/tables/pwproced_table.h"
#include "conversion/tables/pwuserid_table.h"
#include "conversion/tables/zpw_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "tests/support/scratch_folder.h"

namespace {

// Current layouts open under TARGETNAME, old sets under SOURCENAME; the zip-code reference table
// has no file name of its own.
enum class Kind { Current, Old, Unnamed };

// One expected row of the table below. The numbers are typed in by hand instead of being read from
// the declaration, so a field added, dropped or resized in a layout fails the first test until the
// row is changed too. The declaration is only pointed to, not owned, and has to outlive the static
// table.
struct Stated {
  const rt::TableDecl* decl;
  // Excludes the memo, which is stated apart. GLtrn_5 states 126 with a memo of 300, while the
  // current GLtrn states 427 with no memo.
  std::uint32_t size;  // the record size its table states
  std::uint32_t memo;  // the characters of an old set's memo, or 0
  // Decides which name variable must be bound, which file name the create test expects, and
  // whether the row is the current or the old side of the comparison in the last test.
  Kind kind;
};

// The shared input of all three tests. Row order carries no meaning, because the last test pairs
// an old set with its current layout by label: the PBisl and PBism rows are interleaved without
// harm. An old set does need a Current row whose label is its own label without the last
// underscore and what follows it.
const std::vector<Stated>& declarations() {
  // Built on the first call and returned by reference after that, so the tests read the same rows
  // and none of them can change a row for the next.
  static const std::vector<Stated> all{
      {&BKmstDecl, 346, 0, Kind::Current},      {&BKmst_4Decl, 345, 0, Kind::Old},
      {&BKmst_3Decl, 342, 0, Kind::Old},        {&BKmst_2Decl, 338, 0, Kind::Old},
      {&BKmst_1Decl, 127, 0, Kind::Old},        {&BKrecDecl, 419, 0, Kind::Current},
      {&BKrec_7Decl, 419, 0, Kind::Old},        {&BKrec_6Decl, 385, 0, Kind::Old},
      {&BKrec_5Decl, 375, 0, Kind::Old},        {&BKrec_4Decl, 367, 0, Kind::Old},
      {&BKrec_3Decl, 352, 0, Kind::Old},        {&BKrec_2Decl, 313, 0, Kind::Old},
      {&BKrec_1Decl, 118, 0, Kind::Old},        {&BKsupDecl, 22, 0, Kind::Current},
      {&BKsup_1Decl, 18, 0, Kind::Old},         {&BKvcgDecl, 724, 0, Kind::Current},
      {&BKvcg_1Decl, 724, 0, Kind::Old},        {&BKvtuDecl, 160, 0, Kind::Current},
      {&BKvtu_2Decl, 156, 0, Kind::Old},        {&BKvtu_1Decl, 149, 0, Kind::Old},
      {&BKvtyDecl, 280, 0, Kind::Current},      {&BKvty_2Decl, 270, 0, Kind::Old},
      {&BKvty_1Decl, 264, 0, Kind::Old},        {&BKvtzDecl, 453, 0, Kind::Current},
      {&BKvtz_3Decl, 320, 0, Kind::Old},        {&BKvtz_2Decl, 320, 0, Kind::Old},
      {&BKvtz_1Decl, 314, 0, Kind::Old},        {&CMeitDecl, 771, 0, Kind::Current},
      {&CMeit_1Decl, 701, 0, Kind::Old},        {&GLaccTarget, 119, 0, Kind::Current},
      {&GLacc_1Decl, 118, 0, Kind::Old},        {&GLperDecl, 51, 0, Kind::Current},
      {&GLper_1Decl, 51, 0, Kind::Old},         {&GLtrnTarget, 427, 0, Kind::Current},
      {&GLtrn_5Decl, 126, 300, Kind::Old},      {&GLtrn_4Decl, 126, 300, Kind::Old},
      {&GLtrn_3Decl, 113, 300, Kind::Old},      {&GLtrn_2Decl, 103, 300, Kind::Old},
      {&GLtrn_1Decl, 93, 300, Kind::Old},       {&KEdnhDecl, 12, 0, Kind::Current},
      {&KEdniDecl, 325, 0, Kind::Current},      {&KEdni_4Decl, 224, 100, Kind::Old},
      {&KEdni_3Decl, 340, 0, Kind::Old},        {&KEdni_2Decl, 340, 0, Kind::Old},
      {&KEdni_1Decl, 293, 0, Kind::Old},        {&KEdnrDecl, 14, 0, Kind::Current},
      {&KEdnxDecl, 463, 0, Kind::Current},      {&KEdnx_5Decl, 362, 100, Kind::Old},
      {&KEdnx_4Decl, 294, 100, Kind::Old},      {&KEdnx_3Decl, 405, 0, Kind::Old},
      {&KEdnx_2Decl, 405, 0, Kind::Old},        {&KEdnx_1Decl, 325, 0, Kind::Old},
      {&KEemaDecl, 144, 0, Kind::Current},      {&KEema_1Decl, 143, 0, Kind::Old},
      {&KEenlDecl, 48, 0, Kind::Current},       {&KEenl_1Decl, 47, 0, Kind::Old},
      {&KEersDecl, 273, 0, Kind::Current},      {&KEewaDecl, 1135, 0, Kind::Current},
      {&KEewa_2Decl, 134, 1000, Kind::Old},     {&KEewa_1Decl, 133, 1000, Kind::Old},
      {&KEoopDecl, 28, 0, Kind::Current},       {&KEoop_1Decl, 28, 0, Kind::Old},
      {&KErdfTarget, 408, 0, Kind::Current},    {&KErdf_1Decl, 408, 0, Kind::Old},
      {&KErftTarget, 109, 0, Kind::Current},    {&KErft_1Decl, 109, 0, Kind::Old},
      {&KErzlDecl, 24, 0, Kind::Current},       {&KErzl_1Decl, 24, 0, Kind::Old},
      {&KEssvDecl, 10097, 0, Kind::Current},    {&KEssv_1Decl, 96, 10000, Kind::Old},
      {&PB3mmDecl, 371, 0, Kind::Current},      {&PB3mm_1Decl, 10, 360, Kind::Old},
      {&PB7mmDecl, 1411, 0, Kind::Current},     {&PB7mm_1Decl, 10, 1400, Kind::Old},
      {&PBahaDecl, 755, 0, Kind::Current},      {&PBaha_1Decl, 752, 0, Kind::Old},
      {&PBatmDecl, 240, 0, Kind::Current},      {&PBatm_4Decl, 211, 0, Kind::Old},
      {&PBatm_3Decl, 209, 0, Kind::Old},        {&PBatm_2Decl, 194, 0, Kind::Old},
      {&PBatm_1Decl, 184, 0, Kind::Old},        {&PBddvDecl, 251, 0, Kind::Current},
      {&PBddv_3Decl, 217, 0, Kind::Old},        {&PBddv_2Decl, 213, 0, Kind::Old},
      {&PBddv_1Decl, 115, 0, Kind::Old},        {&PBdimDecl, 398, 0, Kind::Current},
      {&PBdim_4Decl, 398, 0, Kind::Old},        {&PBdim_3Decl, 388, 0, Kind::Old},
      {&PBdim_2Decl, 166, 0, Kind::Old},        {&PBdim_1Decl, 164, 0, Kind::Old},
      {&PBdpmDecl, 35, 0, Kind::Current},       {&PBdpm_2Decl, 35, 0, Kind::Old},
      {&PBdpm_1Decl, 31, 0, Kind::Old},         {&PBdriDecl, 134, 0, Kind::Current},
      {&PBdri_1Decl, 119, 0, Kind::Old},        {&PBdsvDecl, 394, 0, Kind::Current},
      {&PBdsv_1Decl, 390, 0, Kind::Old},        {&PBeamDecl, 215, 0, Kind::Current},
      {&PBeam_2Decl, 213, 0, Kind::Old},        {&PBeam_1Decl, 177, 0, Kind::Old},
      {&PBecmDecl, 83, 0, Kind::Current},       {&PBecm_2Decl, 63, 0, Kind::Old},
      {&PBecm_1Decl, 63, 0, Kind::Old},         {&PBeglDecl, 49, 0, Kind::Current},
      {&PBegl_2Decl, 45, 0, Kind::Old},         {&PBegl_1Decl, 43, 0, Kind::Old},
      {&PBeilDecl, 94, 0, Kind::Current},       {&PBeil_2Decl, 90, 0, Kind::Old},
      {&PBeil_1Decl, 70, 0, Kind::Old},         {&PBemiDecl, 790, 0, Kind::Current},
      {&PBemi_6Decl, 189, 600, Kind::Old},      {&PBemi_5Decl, 185, 600, Kind::Old},
      {&PBemi_4Decl, 175, 600, Kind::Old},      {&PBemi_3Decl, 163, 600, Kind::Old},
      {&PBemi_2Decl, 136, 600, Kind::Old},      {&PBemi_1Decl, 136, 600, Kind::Old},
      {&PBemvDecl, 134, 0, Kind::Current},      {&PBemv_1Decl, 130, 0, Kind::Old},
      {&PBenmDecl, 144, 0, Kind::Current},      {&PBenm_4Decl, 143, 0, Kind::Old},
      {&PBenm_3Decl, 140, 0, Kind::Old},        {&PBenm_2Decl, 115, 0, Kind::Old},
      {&PBenm_1Decl, 100, 0, Kind::Old},        {&PBepmDecl, 48, 0, Kind::Current},
      {&PBepm_6Decl, 48, 0, Kind::Old},         {&PBepm_5Decl, 47, 0, Kind::Old},
      {&PBepm_4Decl, 39, 0, Kind::Old},         {&PBepm_3Decl, 35, 0, Kind::Old},
      {&PBepm_2Decl, 31, 0, Kind::Old},         {&PBepm_1Decl, 31, 0, Kind::Old},
      {&PBgclDecl, 46, 0, Kind::Current},       {&PBgcl_1Decl, 46, 0, Kind::Old},
      {&PBgglDecl, 63, 0, Kind::Current},       {&PBggl_1Decl, 63, 0, Kind::Old},
      {&PBgidDecl, 54, 0, Kind::Current},       {&PBgid_1Decl, 50, 0, Kind::Old},
      {&PBiiiDecl, 79, 0, Kind::Current},       {&PBiii_1Decl, 81, 0, Kind::Old},
      {&PBiitDecl, 128, 0, Kind::Current},      {&PBiit_2Decl, 128, 0, Kind::Old},
      {&PBiit_1Decl, 118, 0, Kind::Old},        {&PBislDecl, 8, 0, Kind::Current},
      {&PBismDecl, 64, 0, Kind::Current},       {&PBism_1Decl, 44, 0, Kind::Old},
      {&PBism_2Decl, 24, 0, Kind::Old},         {&PBisl_1Decl, 28, 0, Kind::Old},
      {&PBisl_2Decl, 24, 0, Kind::Old},         {&PBiimDecl, 23, 0, Kind::Current},
      {&PBiim_5Decl, 22, 0, Kind::Old},         {&PBiim_4Decl, 21, 0, Kind::Old},
      {&PBiim_3Decl, 19, 0, Kind::Old},         {&PBiim_2Decl, 17, 0, Kind::Old},
      {&PBiim_1Decl, 15, 0, Kind::Old},         {&KEdpfDecl, 14, 0, Kind::Current},
      {&KEdpf_1Decl, 12, 0, Kind::Old},         {&KEsdlDecl, 4, 0, Kind::Current},
      {&KEsdfDecl, 4, 0, Kind::Current},        {&BKvlkDecl, 4, 0, Kind::Current},
      {&PBkclDecl, 76, 0, Kind::Current},       {&PBkcl_1Decl, 68, 0, Kind::Old},
      {&PBkpmDecl, 35, 0, Kind::Current},       {&PBkpm_1Decl, 33, 0, Kind::Old},
      {&PBlnkTarget, 83, 0, Kind::Current},     {&PBlnk_2Decl, 79, 0, Kind::Old},
      {&PBlnk_1Decl, 49, 0, Kind::Old},         {&PBnumDecl, 71, 0, Kind::Current},
      {&PBnum_3Decl, 67, 0, Kind::Old},         {&PBnum_2Decl, 59, 0, Kind::Old},
      {&PBnum_1Decl, 54, 0, Kind::Old},         {&PBooiDecl, 182, 0, Kind::Current},
      {&PBooi_1Decl, 174, 0, Kind::Old},        {&PBoomDecl, 523, 0, Kind::Current},
      {&PBoom_9Decl, 523, 0, Kind::Old},        {&PBoom_8Decl, 443, 0, Kind::Old},
      {&PBoom_7Decl, 439, 0, Kind::Old},        {&PBoom_6Decl, 429, 0, Kind::Old},
      {&PBoom_5Decl, 380, 0, Kind::Old},        {&PBoom_4Decl, 378, 0, Kind::Old},
      {&PBoom_3Decl, 335, 0, Kind::Old},        {&PBoom_2Decl, 215, 0, Kind::Old},
      {&PBoom_1Decl, 177, 0, Kind::Old},        {&PBsdvDecl, 169, 0, Kind::Current},
      {&PBsdv_2Decl, 165, 0, Kind::Old},        {&PBsdv_1Decl, 145, 0, Kind::Old},
      {&PBspmDecl, 35, 0, Kind::Current},       {&PBspm_2Decl, 34, 0, Kind::Old},
      {&PBspm_1Decl, 31, 0, Kind::Old},         {&PBstfDecl, 31, 0, Kind::Current},
      {&PBstf_1Decl, 27, 0, Kind::Old},         {&PBstrDecl, 76, 0, Kind::Current},
      {&PBstr_2Decl, 76, 0, Kind::Old},         {&PBstr_1Decl, 75, 0, Kind::Old},
      {&PBzipDecl, 83, 0, Kind::Current},       {&PBzip_3Decl, 79, 0, Kind::Old},
      {&PBzip_2Decl, 58, 0, Kind::Old},         {&PBzip_1Decl, 48, 0, Kind::Old},
      {&PWModuleDecl, 34, 0, Kind::Current},    {&PWModule_1Decl, 30, 0, Kind::Old},
      {&PWProcedDecl, 47, 0, Kind::Current},    {&PWProced_1Decl, 43, 0, Kind::Old},
      {&PWUserIDTarget, 430, 0, Kind::Current}, {&PWUserID_1Decl, 100, 0, Kind::Old},
      {&KEsttTarget, 10419, 0, Kind::Current},  {&KEstt_1Decl, 418, 10000, Kind::Old},
      {&KEstsTarget, 1026, 0, Kind::Current},   {&KEsts_1Decl, 25, 1000, Kind::Old},
      {&ZPWDecl, 82, 0, Kind::Unnamed},
  };
  return all;
}

TEST(ConversionDeclarations, EveryRecordHasItsStatedSizeAndIsBoundToItsNameVariable) {
  // The loops see only what the table lists, so a row deleted by accident would go unnoticed
  // without this count. It has to change with every row added or removed: 103 lines of two rows
  // and a last line of one give 207. A declaration that was never listed is not detected here.
  EXPECT_EQ(declarations().size(), 207u);
  for (const Stated& stated : declarations()) {
    const rt::TableDecl& decl = *stated.decl;
    // Adds the label to any failure reported in this turn of the loop; the compared numbers alone
    // would not tell which of the rows is meant.
    SCOPED_TRACE(std::string(decl.label));
    EXPECT_EQ(decl.layout->size, stated.size);
    EXPECT_EQ(decl.memoSize, stated.memo);
    // A memo must be named exactly when it has a size. With 300 stated for GLtrn_5 the name may
    // not be empty, and with 0 stated for PBgid it must be, so a size without a memo, or a memo
    // without a size, fails.
    EXPECT_EQ(decl.memo.empty(), stated.memo == 0);
    // A row of Kind::Unnamed matches neither branch, so for ZPW only the sizes are checked and
    // nothing is claimed about its binding.
    if (stated.kind == Kind::Old) {
      EXPECT_TRUE(conv::boundToSource(decl));
    } else if (stated.kind == Kind::Current) {
      EXPECT_TRUE(conv::boundToTarget(decl));
    }
  }
}

TEST(ConversionDeclarations, EveryDeclarationCreatesItsFileUnderItsNameVariableAndOpensItAgain) {
  // Held for the whole loop, since the file names below are relative and nothing else in this test
  // settles where they land. One folder serves all rows, which is why each turn has to remove its
  // own file.
  fixture::ScratchFolder folder;
  for (const Stated& stated : declarations()) {
    const rt::TableDecl& decl = *stated.decl;
    SCOPED_TRACE(std::string(decl.label));
    // False for the Unnamed row as well, so ZPW is expected to create CONV0001.BTV just like a
    // current layout.
    const bool old = stated.kind == Kind::Old;
    // Both variables are assigned on every turn because they are globals that still hold the
    // previous row's values. Only the one that fits this row's kind gets the name looked for
    // below, so a declaration bound to the wrong variable would not leave that file behind.
    SOURCENAME = old ? "OLD.BTV" : "";
    TARGETNAME = old ? "" : "CONV0001.BTV";
    // Sized from the layout because the record type differs from row to row and no typed record
    // can be used. It is declared outside the inner block so that it outlives the table, which is
    // handed a raw pointer to it. The bytes start as zero.
    std::vector<std::byte> record(decl.layout->size);
    {
      rt::Table table(decl, record.data(), record.size());
      table.create();
      // The error code belongs to the runtime and not to the table object, so it is read straight
      // after the call it judges. A failed ASSERT leaves the whole test: the later rows are then
      // not tried, and the open below does not add a second error caused by the first.
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
      table.open(rt::accessReadWriteDenyWrite);
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
      // Closed before the file is removed, since a platform such as Windows can refuse to delete a
      // file that is still open.
      table.close();
    }
    const char* file = old ? "OLD.BTV" : "CONV0001.BTV";
    // Looks for the literal name and does not ask the table, which shows that the file name really
    // came through the variable set above.
    EXPECT_TRUE(std::filesystem::exists(file));
    // The next row of the same kind uses the same name. A file left here could satisfy that row's
    // existence check even if its own create had gone elsewhere.
    std::filesystem::remove(file);
  }
}

// Opens `opened` on a file just created with `created`, both under one name: the error code.
int openAfterCreating(const rt::TableDecl& created, const rt::TableDecl& opened) {
  // Each call gets its own folder object, as every call uses the same file name. Being declared
  // first, it is destroyed last, after both the tables and their buffers.
  fixture::ScratchFolder folder;
  // Both variables get one name so that an old set, bound to the source, and a current layout,
  // bound to the target, reach the same file whichever of them creates it.
  SOURCENAME = "T.BTV";
  TARGETNAME = "T.BTV";
  std::vector<std::byte> record(created.layout->size);
  {
    // Lives in its own block so that the creating table is gone before the second one opens the
    // file.
    rt::Table table(created, record.data(), record.size());
    table.create();
    if (rt::errorCode() != 0) return -1;
  }
  // A second buffer, because the two layouts can differ in size: for PBgid the current record
  // takes 54 bytes and set 1 takes 50.
  std::vector<std::byte> other(opened.layout->size);
  rt::Table table(opened, other.data(), other.size());
  table.open(rt::accessReadWriteDenyWrite);
  // The code is fetched before the locals are destroyed, so nothing done while the table or the
  // folder goes away can replace the result of the open.
  return rt::errorCode();
}

// What the table checks rely on: a file of an old set does not open as the current layout, nor a
// current file as the old set. Only a file that differs by its owner password and encryption
// alone opens as the current layout, which then protects it.
TEST(ConversionDeclarations, EveryOldSetIsToldApartFromTheCurrentLayout) {
  // Equal record size is not what earns a place here. BKrec_7 and BKrec both state 419 and BKvcg_1
  // and BKvcg both 724, but KErft_1 and KErft also share 109 and must still refuse each other. For
  // a set named here, a successful open as the current layout does not prove the file is new; the
  // table checks report such a BKrec file as OLD_7.
  const std::set<std::string_view> passwordOnly{"BKrec_7", "BKvcg_1"};
  // The keys are views of the labels, not copies, which works because the declarations outlive the
  // test.
  std::map<std::string_view, const rt::TableDecl*> current;
  // Filled completely before any old set is looked up, so the pairing does not depend on where a
  // Current row stands. Tables without an old set, such as KEers, are entered too and simply never
  // asked for.
  for (const Stated& stated : declarations()) {
    if (stated.kind == Kind::Current) current[stated.decl->label] = stated.decl;
  }
  for (const Stated& stated : declarations()) {
    if (stated.kind != Kind::Old) continue;
    const rt::TableDecl& old = *stated.decl;
    SCOPED_TRACE(std::string(old.label));
    // Cuts the label at its last underscore: in PBoom_5 that is position 5, which leaves PBoom. If
    // no Current row has that label, at() throws and the test fails, where operator[] would have
    // given a null pointer to dereference.
    const rt::TableDecl& now = *current.at(old.label.substr(0, old.label.rfind('_')));
    // This direction has no exceptions: even the password-only sets must fail to open a file
    // created with the current layout.
    EXPECT_NE(openAfterCreating(now, old), 0);
    if (passwordOnly.contains(old.label)) {
      // Asserted as a success and not merely skipped, so the test also fails if one of these sets
      // stops opening as current and its entry in the list is out of date.
      EXPECT_EQ(openAfterCreating(old, now), 0);
    } else {
      EXPECT_NE(openAfterCreating(old, now), 0);
    }
  }
}

}  // namespace
