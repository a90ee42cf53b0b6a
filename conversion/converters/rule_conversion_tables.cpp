/*
 * Builds the list that ties each of its tables to its current layout, its older layouts and the
 * converter for each older layout. Nothing is converted here: a row only points at declarations
 * from the table headers and wraps conversions from the converter headers, and the caller gets the
 * whole list by value. Within a row the old layouts and the converters are two separate lists
 * matched by position, both running from set 1 upwards. A change to a table's sets therefore has
 * to be made in both lists at the same place.
 */
#include "conversion/converters/rule_conversion_tables.h"

#include "conversion/converters/bank_account_conversions.h"
#include "conversion/converters/card_conversions.h"
#include "conversion/converters/contact_entry_conversions.h"
#include "conversion/converters/item_kit_image_conversions.h"
#include "conversion/converters/item_link_address_conversions.h"
#include "conversion/converters/ledger_conversions.h"
#include "conversion/converters/name_schedule_conversions.h"
#include "conversion/converters/names_companion_conversions.h"
#include "conversion/converters/names_conversions.h"
#include "conversion/converters/number_link_group_conversions.h"
#include "conversion/converters/order_line_conversions.h"
#include "conversion/converters/staff_conversions.h"
#include "conversion/converters/user_conversions.h"
#include "conversion/converters/web_email_conversions.h"
#include "conversion/tables/bkmst_table.h"
#include "conversion/tables/bksup_table.h"
#include "conversion/tables/bkvcg_table.h"
#include "conversion/tables/bkvtu_table.h"
#include "conversion/tables/bkvty_table.h"
#include "conversion/tables/bkvtz_table.h"
#include "conversion/tables/cmeit_table.h"
#include "conversion/tables/glacc_sets.h"
#include "conversion/tables/glper_table.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/keema_table.h"
#include "conversion/tables/keewa_table.h"
#include "conversion/tables/kessv_table.h"
#include "conversion/tables/kests_sets.h"
#include "conversion/tables/kestt_sets.h"
#include "conversion/tables/pbaha_table.h"
#include "conversion/tables/pbddv_table.h"
#include "conversion/tables/pbdpm_table.h"
#include "conversion/tables/pbdri_table.h"
#include "conversion/tables/pbdsv_table.h"
#include "conversion/tables/pbeam_table.h"
#include "conversion/tables/pbecm_table.h"
#include "conversion/tables/pbegl_table.h"
#include "conversion/tables/pbeil_table.h"
#include "conversion/tables/pbemv_table.h"
#include "conversion/tables/pbgcl_table.h"
#include "conversion/tables/pbggl_table.h"
#include "conversion/tables/pbgid_table.h"
#include "conversion/tables/pbiii_table.h"
#include "conversion/tables/pbkcl_table.h"
#include "conversion/tables/pbkpm_table.h"
#include "conversion/tables/pblnk_sets.h"
#include "conversion/tables/pbnum_table.h"
#include "conversion/tables/pbooi_table.h"
#include "conversion/tables/pbsdv_table.h"
#include "conversion/tables/pbspm_table.h"
#include "conversion/tables/pbstf_table.h"
#include "conversion/tables/pwmodule_table.h"
#include "conversion/tables/pwproced_table.h"
#include "conversion/tables/pwuserid_table.h"

namespace conv {

// Each call builds a fresh vector, so a caller may change or reorder its own list without
// affecting another caller's. The layouts are not copied: the rows hold their addresses, so those
// declarations must live as long as the list is used. Call this only once start-up initialisation
// is over. A Conversion holds its rules in a vector and is built at start-up, and the language
// does not fix the order of such objects between source files, so a call from another file's
// initialiser could reach conversions that are not yet built.
std::vector<CheckedTable> ruleConversionTables() {
  // Position n, counted from 0, in oldSets and in converters stands for set n + 1. GLtrn has five
  // of each, so GLtrn_4Decl at position 3 goes with ConvertGLtrnSet4; swapping two entries in one
  // list alone would still compile but pair a layout with another set's converter. The prefix is
  // written out because it does not follow from the label by one rule: PBecm has ECM, but PBnum
  // has PBN and BKvtz has BKZ. Some rows, such as GLacc and PBlnk, name a Target instead of a Decl
  // as the current layout. Designated initialisers must keep the order in which CheckedTable
  // declares its fields.
  return {
      {.label = "PWUserID",
       .prefix = "PWU",
       .current = &PWUserIDTarget,
       .oldSets = {&PWUserID_1Decl},
       .converters = {converter(ConvertPWUserIDSet1)}},
      {.label = "PWProced",
       .prefix = "PWP",
       .current = &PWProcedDecl,
       .oldSets = {&PWProced_1Decl},
       .converters = {converter(ConvertPWProcedSet1)}},
      {.label = "PWModule",
       .prefix = "PWM",
       .current = &PWModuleDecl,
       .oldSets = {&PWModule_1Decl},
       .converters = {converter(ConvertPWModuleSet1)}},
      {.label = "KEstt",
       .prefix = "STT",
       .current = &KEsttTarget,
       .oldSets = {&KEstt_1Decl},
       .converters = {converter(ConvertKEsttSet1)}},
      {.label = "KEsts",
       .prefix = "STS",
       .current = &KEstsTarget,
       .oldSets = {&KEsts_1Decl},
       .converters = {converter(ConvertKEstsSet1)}},
      {.label = "KEssv",
       .prefix = "SSV",
       .current = &KEssvDecl,
       .oldSets = {&KEssv_1Decl},
       .converters = {converter(ConvertKEssvSet1)}},
      {.label = "CMeit",
       .prefix = "EIT",
       .current = &CMeitDecl,
       .oldSets = {&CMeit_1Decl},
       .converters = {converter(ConvertCMeitSet1)}},
      {.label = "PBecm",
       .prefix = "ECM",
       .current = &PBecmDecl,
       .oldSets = {&PBecm_1Decl, &PBecm_2Decl},
       .converters = {converter(ConvertPBecmSet1), converter(ConvertPBecmSet2)}},
      {.label = "PBegl",
       .prefix = "EGL",
       .current = &PBeglDecl,
       .oldSets = {&PBegl_1Decl, &PBegl_2Decl},
       .converters = {converter(ConvertPBeglSet1), converter(ConvertPBeglSet2)}},
      {.label = "PBggl",
       .prefix = "GGL",
       .current = &PBgglDecl,
       .oldSets = {&PBggl_1Decl},
       .converters = {converter(ConvertPBgglSet1)}},
      {.label = "PBgcl",
       .prefix = "GCL",
       .current = &PBgclDecl,
       .oldSets = {&PBgcl_1Decl},
       .converters = {converter(ConvertPBgclSet1)}},
      {.label = "GLper",
       .prefix = "GLP",
       .current = &GLperDecl,
       .oldSets = {&GLper_1Decl},
       .converters = {converter(ConvertGLperSet1)}},
      {.label = "GLtrn",
       .prefix = "GLT",
       .current = &GLtrnTarget,
       .oldSets = {&GLtrn_1Decl, &GLtrn_2Decl, &GLtrn_3Decl, &GLtrn_4Decl, &GLtrn_5Decl},
       .converters = {converter(ConvertGLtrnSet1), converter(ConvertGLtrnSet2), converter(ConvertGLtrnSet3),
                      converter(ConvertGLtrnSet4), converter(ConvertGLtrnSet5)}},
      {.label = "GLacc",
       .prefix = "GLA",
       .current = &GLaccTarget,
       .oldSets = {&GLacc_1Decl},
       .converters = {converter(ConvertGLaccSet1)}},
      {.label = "BKvtz",
       .prefix = "BKZ",
       .current = &BKvtzDecl,
       .oldSets = {&BKvtz_1Decl, &BKvtz_2Decl, &BKvtz_3Decl},
       .converters = {converter(ConvertBKvtzSet1), converter(ConvertBKvtzSet2), converter(ConvertBKvtzSet3)}},
      {.label = "BKvty",
       .prefix = "BKY",
       .current = &BKvtyDecl,
       .oldSets = {&BKvty_1Decl, &BKvty_2Decl},
       .converters = {converter(ConvertBKvtySet1), converter(ConvertBKvtySet2)}},
      {.label = "BKvcg",
       .prefix = "BKV",
       .current = &BKvcgDecl,
       .oldSets = {&BKvcg_1Decl},
       .converters = {converter(ConvertBKvcgSet1)}},
      {.label = "BKvtu",
       .prefix = "BKU",
       .current = &BKvtuDecl,
       .oldSets = {&BKvtu_1Decl, &BKvtu_2Decl},
       .converters = {converter(ConvertBKvtuSet1), converter(ConvertBKvtuSet2)}},
      {.label = "BKsup",
       .prefix = "BKS",
       .current = &BKsupDecl,
       .oldSets = {&BKsup_1Decl},
       .converters = {converter(ConvertBKsupSet1)}},
      {.label = "BKmst",
       .prefix = "BKM",
       .current = &BKmstDecl,
       .oldSets = {&BKmst_1Decl, &BKmst_2Decl, &BKmst_3Decl, &BKmst_4Decl},
       .converters = {converter(ConvertBKmstSet1), converter(ConvertBKmstSet2), converter(ConvertBKmstSet3),
                      converter(ConvertBKmstSet4)}},
      {.label = "KEewa",
       .prefix = "EWA",
       .current = &KEewaDecl,
       .oldSets = {&KEewa_1Decl, &KEewa_2Decl},
       .converters = {converter(ConvertKEewaSet1), converter(ConvertKEewaSet2)}},
      {.label = "KEema",
       .prefix = "EMA",
       .current = &KEemaDecl,
       .oldSets = {&KEema_1Decl},
       .converters = {converter(ConvertKEemaSet1)}},
      {.label = "PBspm",
       .prefix = "SPM",
       .current = &PBspmDecl,
       .oldSets = {&PBspm_1Decl, &PBspm_2Decl},
       .converters = {converter(ConvertPBspmSet1), converter(ConvertPBspmSet2)}},
      {.label = "PBdpm",
       .prefix = "DPM",
       .current = &PBdpmDecl,
       .oldSets = {&PBdpm_1Decl, &PBdpm_2Decl},
       .converters = {converter(ConvertPBdpmSet1), converter(ConvertPBdpmSet2)}},
      {.label = "PBeil",
       .prefix = "EIL",
       .current = &PBeilDecl,
       .oldSets = {&PBeil_1Decl, &PBeil_2Decl},
       .converters = {converter(ConvertPBeilSet1), converter(ConvertPBeilSet2)}},
      {.label = "PBeam",
       .prefix = "EAM",
       .current = &PBeamDecl,
       .oldSets = {&PBeam_1Decl, &PBeam_2Decl},
       .converters = {converter(ConvertPBeamSet1), converter(ConvertPBeamSet2)}},
      {.label = "PBooi",
       .prefix = "OOI",
       .current = &PBooiDecl,
       .oldSets = {&PBooi_1Decl},
       .converters = {converter(ConvertPBooiSet1)}},
      {.label = "PBdri",
       .prefix = "DRI",
       .current = &PBdriDecl,
       .oldSets = {&PBdri_1Decl},
       .converters = {converter(ConvertPBdriSet1)}},
      {.label = "PBstf",
       .prefix = "STF",
       .current = &PBstfDecl,
       .oldSets = {&PBstf_1Decl},
       .converters = {converter(ConvertPBstfSet1)}},
      {.label = "PBemv",
       .prefix = "EMV",
       .current = &PBemvDecl,
       .oldSets = {&PBemv_1Decl},
       .converters = {converter(ConvertPBemvSet1)}},
      {.label = "PBdsv",
       .prefix = "DSV",
       .current = &PBdsvDecl,
       .oldSets = {&PBdsv_1Decl},
       .converters = {converter(ConvertPBdsvSet1)}},
      {.label = "PBddv",
       .prefix = "DDV",
       .current = &PBddvDecl,
       .oldSets = {&PBddv_1Decl, &PBddv_2Decl, &PBddv_3Decl},
       .converters = {converter(ConvertPBddvSet1), converter(ConvertPBddvSet2), converter(ConvertPBddvSet3)}},
      {.label = "PBsdv",
       .prefix = "SDV",
       .current = &PBsdvDecl,
       .oldSets = {&PBsdv_1Decl, &PBsdv_2Decl},
       .converters = {converter(ConvertPBsdvSet1), converter(ConvertPBsdvSet2)}},
      {.label = "PBaha",
       .prefix = "AHA",
       .current = &PBahaDecl,
       .oldSets = {&PBaha_1Decl},
       .converters = {converter(ConvertPBahaSet1)}},
      {.label = "PBnum",
       .prefix = "PBN",
       .current = &PBnumDecl,
       .oldSets = {&PBnum_1Decl, &PBnum_2Decl, &PBnum_3Decl},
       .converters = {converter(ConvertPBnumSet1), converter(ConvertPBnumSet2), converter(ConvertPBnumSet3)}},
      {.label = "PBlnk",
       .prefix = "PBL",
       .current = &PBlnkTarget,
       .oldSets = {&PBlnk_1Decl, &PBlnk_2Decl},
       .converters = {converter(ConvertPBlnkSet1), converter(ConvertPBlnkSet2)}},
      {.label = "PBgid",
       .prefix = "GID",
       .current = &PBgidDecl,
       .oldSets = {&PBgid_1Decl},
       .converters = {converter(ConvertPBgidSet1)}},
      {.label = "PBkpm",
       .prefix = "KPM",
       .current = &PBkpmDecl,
       .oldSets = {&PBkpm_1Decl},
       .converters = {converter(ConvertPBkpmSet1)}},
      {.label = "PBkcl",
       .prefix = "KCL",
       .current = &PBkclDecl,
       .oldSets = {&PBkcl_1Decl},
       .converters = {converter(ConvertPBkclSet1)}},
      {.label = "PBiii",
       .prefix = "III",
       .current = &PBiiiDecl,
       .oldSets = {&PBiii_1Decl},
       .converters = {converter(ConvertPBiiiSet1)}},
  };
}

}  // namespace conv
