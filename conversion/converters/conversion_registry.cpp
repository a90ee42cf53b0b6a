/*
 * Joins the current declarations, old sets and conversion rows of the tables into the list that
 * the conversion run works from. A single static table, built on first use, feeds two readers: one
 * expands it into CheckedTable records with converters and lookup declarations, the other flattens
 * it to the bare rows. Registration then stores the expanded list in the shared plan, together
 * with the KEoop payment pass, so it has to happen before the plan is used. The rows are constants
 * defined in other source files and are held here by address.
 */
#include "conversion/converters/conversion_registry.h"

#include <utility>

#include "conversion/converters/account_transaction_conversions.h"
#include "conversion/converters/bank_account_conversions.h"
#include "conversion/converters/bank_register_conversions.h"
#include "conversion/converters/card_conversions.h"
#include "conversion/converters/contact_entry_conversions.h"
#include "conversion/converters/invoice_header_conversions.h"
#include "conversion/converters/item_kit_image_conversions.h"
#include "conversion/converters/item_link_address_conversions.h"
#include "conversion/converters/ledger_conversions.h"
#include "conversion/converters/memo_conversions.h"
#include "conversion/converters/name_schedule_conversions.h"
#include "conversion/converters/names_companion_conversions.h"
#include "conversion/converters/names_conversions.h"
#include "conversion/converters/number_link_group_conversions.h"
#include "conversion/converters/order_line_conversions.h"
#include "conversion/converters/order_payment_conversions.h"
#include "conversion/converters/pboom_conversions.h"
#include "conversion/converters/pbstr_conversions.h"
#include "conversion/converters/person_name_conversions.h"
#include "conversion/converters/phone_contact_log_conversions.h"
#include "conversion/converters/receiver_payment_conversions.h"
#include "conversion/converters/report_table_conversions.h"
#include "conversion/converters/staff_conversions.h"
#include "conversion/converters/user_conversions.h"
#include "conversion/converters/web_email_conversions.h"
#include "conversion/converters/zip_code_conversions.h"
#include "conversion/tables/bkmst_table.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/bksup_table.h"
#include "conversion/tables/bkvcg_table.h"
#include "conversion/tables/bkvlk_table.h"
#include "conversion/tables/bkvtu_table.h"
#include "conversion/tables/bkvty_table.h"
#include "conversion/tables/bkvtz_table.h"
#include "conversion/tables/cmeit_table.h"
#include "conversion/tables/glacc_sets.h"
#include "conversion/tables/glper_table.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/kedni_table.h"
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

namespace conv {
namespace {

// Each checked table: its current declaration, its old sets and the rows converting them, in the
// order of the run's checks.
struct Entry {
  // Also serves as the entry's identity: checkedTables compares this pointer, not the label, to
  // recognise KEers. For GLtrn and GLacc it is the Target declaration, the same one their rows
  // name in `.to`, so change both together.
  const rt::TableDecl* current;
  // Set 1 comes first, so the position is the set number less one: PBoom_9Decl, the ninth item, is
  // set 9. Empty for a table with no old set.
  std::vector<const rt::TableDecl*> oldSets;
  // Either empty or one row for each old set, in the same order, so rows[i] converts oldSets[i].
  // When a set is added, extend both lists at the same position. The default lets tables without
  // conversions, such as KEdpf or PBism, leave the list out.
  std::vector<const Conversion*> rows = {};
};

// Gives checkedTables and registeredConversions one shared source, so the two cannot disagree
// about which rows exist. The reference stays valid until the program ends, and the list is not
// changed after it is built.
const std::vector<Entry>& entries() {
  // Built at the first call. It stores only the addresses of the declarations and rows, which are
  // valid even if the objects themselves are not yet constructed; reading through them is another
  // matter, see checkedTables. The order of the entries is carried unchanged into both results, so
  // moving a line here moves that table in the run's plan.
  static const std::vector<Entry> all{
      {&PWUserIDTarget, {&PWUserID_1Decl}, {&ConvertPWUserIDSet1}},
      {&PWProcedDecl, {&PWProced_1Decl}, {&ConvertPWProcedSet1}},
      {&PWModuleDecl, {&PWModule_1Decl}, {&ConvertPWModuleSet1}},
      {&KEsttTarget, {&KEstt_1Decl}, {&ConvertKEsttSet1}},
      {&KEstsTarget, {&KEsts_1Decl}, {&ConvertKEstsSet1}},
      {&KEssvDecl, {&KEssv_1Decl}, {&ConvertKEssvSet1}},
      {&KErzlDecl, {&KErzl_1Decl}, {&ConvertKErzlSet1}},
      {&KErftTarget, {&KErft_1Decl}, {&ConvertKErftSet1}},
      {&KErdfTarget, {&KErdf_1Decl}, {&ConvertKErdfSet1}},
      {&KEersDecl, {}},
      {&KEdnxDecl,
       {&KEdnx_1Decl, &KEdnx_2Decl, &KEdnx_3Decl, &KEdnx_4Decl, &KEdnx_5Decl},
       {&ConvertKEdnxSet1, &ConvertKEdnxSet2, &ConvertKEdnxSet3, &ConvertKEdnxSet4, &ConvertKEdnxSet5}},
      {&KEdniDecl,
       {&KEdni_1Decl, &KEdni_2Decl, &KEdni_3Decl, &KEdni_4Decl},
       {&ConvertKEdniSet1, &ConvertKEdniSet2, &ConvertKEdniSet3, &ConvertKEdniSet4}},
      {&KEsdlDecl, {}},
      {&KEsdfDecl, {}},
      {&KEdpfDecl, {&KEdpf_1Decl}},
      {&CMeitDecl, {&CMeit_1Decl}, {&ConvertCMeitSet1}},
      {&PBzipDecl,
       {&PBzip_1Decl, &PBzip_2Decl, &PBzip_3Decl},
       {&ConvertPBzipSet1, &ConvertPBzipSet2, &ConvertPBzipSet3}},
      {&PBeglDecl, {&PBegl_1Decl, &PBegl_2Decl}, {&ConvertPBeglSet1, &ConvertPBeglSet2}},
      {&PBecmDecl, {&PBecm_1Decl, &PBecm_2Decl}, {&ConvertPBecmSet1, &ConvertPBecmSet2}},
      {&PBgglDecl, {&PBggl_1Decl}, {&ConvertPBgglSet1}},
      {&PBgclDecl, {&PBgcl_1Decl}, {&ConvertPBgclSet1}},
      {&GLperDecl, {&GLper_1Decl}, {&ConvertGLperSet1}},
      {&GLtrnTarget,
       {&GLtrn_1Decl, &GLtrn_2Decl, &GLtrn_3Decl, &GLtrn_4Decl, &GLtrn_5Decl},
       {&ConvertGLtrnSet1, &ConvertGLtrnSet2, &ConvertGLtrnSet3, &ConvertGLtrnSet4, &ConvertGLtrnSet5}},
      {&GLaccTarget, {&GLacc_1Decl}, {&ConvertGLaccSet1}},
      {&BKvtzDecl,
       {&BKvtz_1Decl, &BKvtz_2Decl, &BKvtz_3Decl},
       {&ConvertBKvtzSet1, &ConvertBKvtzSet2, &ConvertBKvtzSet3}},
      {&BKvtyDecl, {&BKvty_1Decl, &BKvty_2Decl}, {&ConvertBKvtySet1, &ConvertBKvtySet2}},
      {&BKvcgDecl, {&BKvcg_1Decl}, {&ConvertBKvcgSet1}},
      {&BKvtuDecl, {&BKvtu_1Decl, &BKvtu_2Decl}, {&ConvertBKvtuSet1, &ConvertBKvtuSet2}},
      {&BKsupDecl, {&BKsup_1Decl}, {&ConvertBKsupSet1}},
      {&BKrecDecl,
       {&BKrec_1Decl, &BKrec_2Decl, &BKrec_3Decl, &BKrec_4Decl, &BKrec_5Decl, &BKrec_6Decl, &BKrec_7Decl},
       {&ConvertBKrecSet1, &ConvertBKrecSet2, &ConvertBKrecSet3, &ConvertBKrecSet4, &ConvertBKrecSet5,
        &ConvertBKrecSet6, &ConvertBKrecSet7}},
      {&BKmstDecl,
       {&BKmst_1Decl, &BKmst_2Decl, &BKmst_3Decl, &BKmst_4Decl},
       {&ConvertBKmstSet1, &ConvertBKmstSet2, &ConvertBKmstSet3, &ConvertBKmstSet4}},
      {&BKvlkDecl, {}},
      {&PBiitDecl, {&PBiit_1Decl, &PBiit_2Decl}, {&ConvertPBiitSet1, &ConvertPBiitSet2}},
      {&PBatmDecl,
       {&PBatm_1Decl, &PBatm_2Decl, &PBatm_3Decl, &PBatm_4Decl},
       {&ConvertPBatmSet1, &ConvertPBatmSet2, &ConvertPBatmSet3, &ConvertPBatmSet4}},
      {&PBdimDecl,
       {&PBdim_1Decl, &PBdim_2Decl, &PBdim_3Decl, &PBdim_4Decl},
       {&ConvertPBdimSet1, &ConvertPBdimSet2, &ConvertPBdimSet3, &ConvertPBdimSet4}},
      {&PBspmDecl, {&PBspm_1Decl, &PBspm_2Decl}, {&ConvertPBspmSet1, &ConvertPBspmSet2}},
      {&PBdpmDecl, {&PBdpm_1Decl, &PBdpm_2Decl}, {&ConvertPBdpmSet1, &ConvertPBdpmSet2}},
      {&PBenmDecl,
       {&PBenm_1Decl, &PBenm_2Decl, &PBenm_3Decl, &PBenm_4Decl},
       {&ConvertPBenmSet1, &ConvertPBenmSet2, &ConvertPBenmSet3, &ConvertPBenmSet4}},
      {&KEenlDecl, {&KEenl_1Decl}, {&ConvertKEenlSet1}},
      {&KEewaDecl, {&KEewa_1Decl, &KEewa_2Decl}, {&ConvertKEewaSet1, &ConvertKEewaSet2}},
      {&PBepmDecl,
       {&PBepm_1Decl, &PBepm_2Decl, &PBepm_3Decl, &PBepm_4Decl, &PBepm_5Decl, &PBepm_6Decl},
       {&ConvertPBepmSet1, &ConvertPBepmSet2, &ConvertPBepmSet3, &ConvertPBepmSet4, &ConvertPBepmSet5,
        &ConvertPBepmSet6}},
      {&PBemiDecl,
       {&PBemi_1Decl, &PBemi_2Decl, &PBemi_3Decl, &PBemi_4Decl, &PBemi_5Decl, &PBemi_6Decl},
       {&ConvertPBemiSet1, &ConvertPBemiSet2, &ConvertPBemiSet3, &ConvertPBemiSet4, &ConvertPBemiSet5,
        &ConvertPBemiSet6}},
      {&KEemaDecl, {&KEema_1Decl}, {&ConvertKEemaSet1}},
      {&PBeilDecl, {&PBeil_1Decl, &PBeil_2Decl}, {&ConvertPBeilSet1, &ConvertPBeilSet2}},
      {&PBeamDecl, {&PBeam_1Decl, &PBeam_2Decl}, {&ConvertPBeamSet1, &ConvertPBeamSet2}},
      {&PBemvDecl, {&PBemv_1Decl}, {&ConvertPBemvSet1}},
      {&PBdsvDecl, {&PBdsv_1Decl}, {&ConvertPBdsvSet1}},
      {&PBdriDecl, {&PBdri_1Decl}, {&ConvertPBdriSet1}},
      {&PBddvDecl,
       {&PBddv_1Decl, &PBddv_2Decl, &PBddv_3Decl},
       {&ConvertPBddvSet1, &ConvertPBddvSet2, &ConvertPBddvSet3}},
      {&PBahaDecl, {&PBaha_1Decl}, {&ConvertPBahaSet1}},
      {&PBstfDecl, {&PBstf_1Decl}, {&ConvertPBstfSet1}},
      {&PBnumDecl,
       {&PBnum_1Decl, &PBnum_2Decl, &PBnum_3Decl},
       {&ConvertPBnumSet1, &ConvertPBnumSet2, &ConvertPBnumSet3}},
      {&PBlnkTarget, {&PBlnk_1Decl, &PBlnk_2Decl}, {&ConvertPBlnkSet1, &ConvertPBlnkSet2}},
      {&PBsdvDecl, {&PBsdv_1Decl, &PBsdv_2Decl}, {&ConvertPBsdvSet1, &ConvertPBsdvSet2}},
      {&KEoopDecl, {&KEoop_1Decl}, {&ConvertKEoopSet1}},
      {&PBoomDecl,
       {&PBoom_1Decl, &PBoom_2Decl, &PBoom_3Decl, &PBoom_4Decl, &PBoom_5Decl, &PBoom_6Decl, &PBoom_7Decl, &PBoom_8Decl,
        &PBoom_9Decl},
       {&ConvertPBoomSet1, &ConvertPBoomSet2, &ConvertPBoomSet3, &ConvertPBoomSet4, &ConvertPBoomSet5,
        &ConvertPBoomSet6, &ConvertPBoomSet7, &ConvertPBoomSet8, &ConvertPBoomSet9}},
      {&PBooiDecl, {&PBooi_1Decl}, {&ConvertPBooiSet1}},
      {&PBkclDecl, {&PBkcl_1Decl}, {&ConvertPBkclSet1}},
      {&PBkpmDecl, {&PBkpm_1Decl}, {&ConvertPBkpmSet1}},
      {&PBiiiDecl, {&PBiii_1Decl}, {&ConvertPBiiiSet1}},
      {&PBismDecl, {&PBism_1Decl, &PBism_2Decl}},
      {&PBislDecl, {&PBisl_1Decl, &PBisl_2Decl}},
      {&PBiimDecl, {&PBiim_1Decl, &PBiim_2Decl, &PBiim_3Decl, &PBiim_4Decl, &PBiim_5Decl}},
      {&PB7mmDecl, {&PB7mm_1Decl}, {&ConvertPB7mmSet1}},
      {&PB3mmDecl, {&PB3mm_1Decl}, {&ConvertPB3mmSet1}},
      {&PBgidDecl, {&PBgid_1Decl}, {&ConvertPBgidSet1}},
      {&PBstrDecl, {&PBstr_1Decl, &PBstr_2Decl}, {&ConvertPBstrSet1, &ConvertPBstrSet2}},
  };
  return all;
}

}  // namespace

std::uint8_t ConvertKEersSet1() { return 0; }

// Expands each entry into a CheckedTable, with converters and lookups built side by side from its
// rows. It reads the rows themselves, and those are objects with static lifetime whose rules are
// built at start-up, so call it after start-up and not from the initializer of another static
// object. Each call builds a new list.
std::vector<CheckedTable> checkedTables() {
  std::vector<CheckedTable> tables;
  for (const Entry& entry : entries()) {
    // Label and prefix come from the current declaration, so they are not repeated in the entries.
    // The converters and lookups start empty and stay so for a table that is only checked: PBiim
    // ends with five old sets and no converter.
    CheckedTable table{.label = entry.current->label,
                       .prefix = entry.current->prefix,
                       .current = entry.current,
                       .oldSets = entry.oldSets};
    // Walks the rows with set 1 first, so converters keeps the same positions as oldSets. PBzip,
    // with three rows, ends with three converters, and converters[2] handles PBzip_3Decl.
    for (const Conversion* row : entry.rows) {
      // Wraps the row in a callable of the kind the plan holds, the same kind as the plain
      // function ConvertKEersSet1 added below.
      table.converters.push_back(converter(*row));
      // Adds one lookup list per row even when the row looks nothing up, so lookups[i] belongs to
      // converters[i]. Skipping the empty ones would shift later lists onto the wrong converter.
      // The reference is used only within this pass, before the next emplace_back can move the
      // lists.
      std::vector<const rt::TableDecl*>& lookups = table.lookups.emplace_back();
      // Takes just the declaration; the row keeps the rest, such as the text for a failed open.
      // The four PBdim rows each give a list holding only &PBoomDecl.
      for (const Lookup& lookup : row->lookups) lookups.push_back(lookup.decl);
    }
    // KEers has no Conversion row to wrap, so its converter is added by hand. It ends with one
    // converter, no old sets and no lookup list, which makes it the exception to the matching
    // positions above: code that indexes lookups by converter must allow for that.
    if (entry.current == &KEersDecl) table.converters.push_back(ConvertKEersSet1);
    // The record is built afresh for each entry, so its lists can be moved out instead of copied.
    tables.push_back(std::move(table));
  }
  return tables;
}

// Returns the rows in table order and, within a table, with set 1 first. Tables without rows add
// nothing, and the KEers converter is absent because it is a function and not a row. The pointers
// refer to constants, so the caller must not delete them. Only addresses are copied here; the rows
// themselves are not read.
std::vector<const Conversion*> registeredConversions() {
  std::vector<const Conversion*> rows;
  for (const Entry& entry : entries()) rows.insert(rows.end(), entry.rows.begin(), entry.rows.end());
  return rows;
}

// Fills the plan that conversionPlan() hands out. Call it before anything reads the tables or the
// payment pass from there.
void registerConversions() {
  // Assignment replaces the whole list, so a second call does not enter the tables twice.
  conversionPlan().tables = checkedTables();
  // The payment pass is a separate function beside the row ConvertKEoopSet1, so it has its own
  // place in the plan and does not appear among the registered rows.
  conversionPlan().convertKEoopPayments = payments::ConvertKEoopPayments;
}

}  // namespace conv
