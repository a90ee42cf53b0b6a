#include "reports/editor/rdftu_gdi.h"

#include <memory>
#include <string>

#include "reports/editor/available_fields.h"
#include "reports/editor/page.h"
#include "reports/editor/procedure_window.h"
#include "reports/editor/report_saving.h"
#include "reports/editor/select_user_report.h"
#include "reports/editor/thread_messages.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "runtime/base/bindings.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "shell/guarded_open.h"
#include "shell/templates/procedure_steps.h"

namespace editor {
namespace {

namespace ui = rt::ui;

class PageWindow {
 public:
  void run() {
    rt::BindScope bindings;
    rt::Table* const tables[] = {&KErcf, &KErdf, &KErfl, &KErfs};
    shell::openTablesForUse(tables);
    shell::OpenTableForUse(KLTC, 1);
    rt::Bindings& names = rt::Bindings::current();
    names.bind("RCF:Sequence", rt::bindingOf(RCF.Sequence));
    names.bind("RCF:Level", rt::bindingOf(RCF.Level));
    names.bind("RFL:Sequence", rt::bindingOf(RFL.Sequence));
    {
      ProcedureWindow procedure("RDFtuGDI", describe());
      Page page(procedure.window(), model_);
      window_ = &procedure.window();
      page_ = &page;
      while (procedure.accept()) take();
      sendToFieldList(kEmptyList);
      if (fieldListThread_ != 0) ui::post(ui::Event::CloseWindow, 0, fieldListThread_);
      fieldListThread_ = 0;
    }
    shell::releaseTablesForUse(tables);
    shell::CloseTableForUse(KLTC);
  }

 private:
  ui::WindowDesc describe() {
    return ui::window("", {0, 0, 560, 360})
        .mdi()
        .resizable()
        .font("MS Sans Serif", 8)
        .controls({
            ui::button("?Open", "&Open", {506, 4, 50, 14}).numbered(open_),
            ui::button("?Save", "&Save", {506, 22, 50, 14}).numbered(save_),
            ui::button("?Up", "Up", {506, 40, 50, 14}),
            ui::button("?Down", "Down", {506, 58, 50, 14}),
        });
  }

  void take() {
    int event = ui::event();
    if (event == ui::Event::OpenWindow && fieldListThread_ == 0) {
      fieldListThread_ = ui::start(AvailableFields);
      window_->select(window_->firstControl());
      ui::post(ui::Event::Accepted, open_);
    }
    if (event == ui::Event::GainFocus || event == ui::Event::Sized) window_->display();
    if (ui::accepted() == open_) openReport();
    if (ui::accepted() == save_) save();
    if (event == ui::Event::CloseWindow || event == ui::Event::CloseDown) askSaveOnExit(event);
  }

  bool save() { return page_->writeBack() && saveReport(model_); }

  void askSaveOnExit(int event) {
    if (model_.RQ.records() == 0) return;
    if (ui::message("Do you want to save report changes before exiting?", "SAVE ON EXIT", ui::Icon::Exclamation,
                    ui::Button::Yes | ui::Button::No, ui::Button::Yes) != ui::Button::Yes) {
      return;
    }
    if (!save() && event == ui::Event::CloseWindow) window_->keepOpen();
  }

  void sendToFieldList(std::int32_t code, std::int32_t fileType = 0) {
    if (fieldListThread_ != 0) sendThreadMessage(fieldListThread_, code, fileType);
  }

  void openReport() {
    if (model_.RQ.records() != 0) {
      int answer =
          ui::message("Would you like to save the current report before opening another?", "SAVE REPORT",
                      ui::Icon::Exclamation, ui::Button::Yes | ui::Button::No | ui::Button::Cancel, ui::Button::Yes);
      if (answer == ui::Button::Cancel) return;
      if (answer == ui::Button::Yes && !save()) return;
    }
    page_->reset();
    model_.reportId = 0;
    sendToFieldList(kEmptyList);
    if (SelectUserReport() == 0) {
      ui::post(ui::Event::CloseDown);
      return;
    }
    KErdf.get(RDF_K__);
    if (rt::errorCode() != 0) {
      ui::post(ui::Event::CloseDown);
      return;
    }
    model_.reportId = RDF.SysID;
    model_.reportName = RDF.ReportName;
    fillFieldMenu(RDF.RFT_SysID);
    sendToFieldList(kShowFields, RDF.RFT_SysID);
    model_.XPAGE.C.HEIGHT = RDF.PAGEHEIGHT;
    model_.XPAGE.C.WIDTH = RDF.PAGEWIDTH;
    model_.XPAGE.C.MARGINT = RDF.TOPMARGIN;
    model_.XPAGE.C.MARGINB = RDF.BOTTOMMARGIN;
    model_.XPAGE.C.MARGINL = RDF.LEFTMARGIN;
    model_.XPAGE.C.MARGINR = RDF.RIGHTMARGIN;
    page_->createPageControls();
    page_->zoom = 100;
    page_->layOut();
    page_->loadControls();
    page_->dirty = false;
  }

  // PFQ: each section of the source type that has fields, followed by its fields.
  void fillFieldMenu(std::int32_t fileType) {
    model_.PFQ.free();
    std::vector<KErfsRecord> sections;
    RFS = KErfsRecord();
    RFS.RFT_SysID = fileType;
    KErfs.setAt(RFS_K_RFT);
    for (KErfs.next(); rt::errorCode() == 0 && RFS.RFT_SysID == fileType; KErfs.next()) sections.push_back(RFS);
    for (const KErfsRecord& section : sections) {
      std::size_t before = model_.PFQ.records();
      model_.PFQ.add({section.SectionName.view().substr(0, 30), 1, 0});
      RFL = KErflRecord();
      RFL.RFT_SysID = fileType;
      RFL.RFS_SysID = section.SysID;
      KErfl.setAt(RFL_K_Sequence);
      for (KErfl.next(); rt::errorCode() == 0 && RFL.RFT_SysID == fileType && RFL.RFS_SysID == section.SysID;
           KErfl.next()) {
        model_.PFQ.add({RFL.FieldName, 2, RFL.SysID});
      }
      if (model_.PFQ.records() == before + 1) model_.PFQ.remove(before + 1);
    }
  }

  PageModel model_;
  ui::Window* window_ = nullptr;
  Page* page_ = nullptr;
  int open_ = 0, save_ = 0;
  int fieldListThread_ = 0;
};

}  // namespace

void RDFtuGDI() { PageWindow().run(); }

}  // namespace editor
