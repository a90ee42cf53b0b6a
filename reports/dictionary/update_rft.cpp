#include "reports/dictionary/update_rft.h"

#include <functional>

#include "reports/designer/update_rdf.h"
#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/dictionary_writers.h"
#include "reports/dictionary/new_rfs.h"
#include "reports/dictionary/update_rfl.h"
#include "reports/tables/kerdf_table.h"
#include "shell/templates/browse_list.h"
#include "shell/templates/record_keeper.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

using namespace rt::ui;
using dictionary::field;

namespace {

// Calls a window that may move the thread's KErft buffer and table; the type being edited is
// put back afterwards.
std::function<void()> keepingFileType(void (*call)()) {
  return [call] {
    shell::RecordKeeper keep(KErft, RFT_K__);
    call();
  };
}

shell::BrowseListDesc fieldsList() {
  shell::BrowseListDesc desc;
  desc.table = &KErfl;
  desc.fields = {"RFL:SysID",      "RFL:RFT_SysID",    "RFL:FieldName", "RFL:FieldNumber",
                 "RFL:AllowedUse", "RFL:FieldPicture", "RFL:Offset",    "RFL:Alignment"};
  desc.orders = {{.key = &RFL_K_RFT,
                  .orderField = "RFL:RFT_SysID",
                  .range = {{.parent = "RFT:SysID", .link = "RFL:RFT_SysID", .boundAs = "BRW2::Sort1:Reset:RFT:SysID"}},
                  .filter = "RFL:RFT_SysID = BRW2::Sort1:Reset:RFT:SysID"}};
  desc.thumb = shell::ThumbKind::Ends;
  desc.popup = shell::PopupKind::None;
  desc.list = "?LIST1";
  desc.insert = "?INSERT";
  desc.change = "?CHANGE";
  desc.remove = "?DELETE";
  desc.updateForm = keepingFileType(UpdateRFL);
  return desc;
}

shell::BrowseListDesc formatsList() {
  shell::BrowseListDesc desc;
  desc.table = &KErdf;
  desc.fields = {"RDF:SysID",       "RDF:RFT_SysID",       "RDF:ReportName",
                 "RDF:REPORTTYPE",  "RDF:PAGEHEIGHT",      "RDF:PAGEWIDTH",
                 "RDF:PAGEORIENTATION", "RDF:FILEKEYSTRUCTURE", "RDF:TYPEFACE"};
  desc.orders = {{.key = &RDF_K_RFT,
                  .orderField = "RDF:RFT_SysID",
                  .range = {{.parent = "RFT:SysID", .link = "RDF:RFT_SysID", .boundAs = "BRW4::Sort1:Reset:RFT:SysID"}},
                  .filter = "RDF:RFT_SysID = BRW4::Sort1:Reset:RFT:SysID"}};
  desc.thumb = shell::ThumbKind::Ends;
  desc.popup = shell::PopupKind::None;
  desc.list = "?LIST:2";
  desc.insert = "?INSERT:2";
  desc.change = "?CHANGE:2";
  desc.remove = "?DELETE:2";
  desc.updateForm = keepingFileType(UpdateRDF);
  return desc;
}

// The form's two child lists: they read their highlighted rows again before any button, and
// are rebuilt by the form's refresh.
class ChildLists final : public shell::BrowseHost {
 public:
  ChildLists() : fields_(fieldsList(), *this), formats_(formatsList(), *this) {}

  void setForm(shell::UpdateForm& form) { form_ = &form; }
  const rt::QueueView& fieldRows() const { return fields_.rows(); }
  const rt::QueueView& formatRows() const { return formats_.rows(); }
  void bind() {
    fields_.bindRangeValues();
    formats_.bindRangeValues();
  }
  void attach(Window& w) {
    for (shell::BrowseList* list : {&fields_, &formats_}) {
      list->attach(w);
      for (int key : {Key::Insert, Key::Delete, Key::CtrlEnter, Key::MouseLeft2}) w.alert(key, list->listControl());
    }
  }
  void refresh(bool force) {
    for (shell::BrowseList* list : {&fields_, &formats_}) {
      list->choose(0, force);
      form_->window().set_prop(list->listControl(), Prop::Thumb, list->thumb());
    }
  }
  bool handle(int event, int field) { return fields_.handle(event, field) || formats_.handle(event, field); }

  bool selectMode() const override { return false; }
  void prepareButton() override { form_->prepareAction(); }
  void refreshWindow() override { form_->refresh(); }
  void afterUpdate() override {
    form_->setResponse(request::RequestCancelled);
    form_->refresh();
  }
  // Before any button of the form: the highlighted child records read again, watched.
  void sync() {
    fields_.fetchHighlighted();
    formats_.fetchHighlighted();
  }

 private:
  shell::UpdateForm* form_ = nullptr;
  shell::BrowseList fields_;
  shell::BrowseList formats_;
};

WindowDesc formWindow(const ChildLists& lists) {
  return window("Update the KErft File", {0, 0, 360, 210}).mdi().centred().font("MS Sans Serif", 8).controls({
      sheet("?CURRENTTAB", {4, 4, 352, 180},
            {
                tab("?TAB:1", "General",
                    {
                        prompt("?RFT:SYSID:PROMPT", "Sys ID:", {8, 22, 50, 10}),
                        entry("?RFT:SYSID", "@n-13", {62, 22, 60, 10})
                            .use(field(RFT, "SysID"))
                            .tip("Unique record identifier"),
                        prompt("?RFT:FILETYPE:PROMPT", "File Type:", {8, 36, 50, 10}),
                        entry("?RFT:FILETYPE", "@s100", {62, 36, 200, 10})
                            .use(field(RFT, "FileType"))
                            .tip("Description"),
                        prompt("?RFT:TYPE:PROMPT", "Type:", {8, 50, 50, 10}),
                        entry("?RFT:TYPE", "@s5", {62, 50, 30, 10}).use(field(RFT, "Type")).tip("File type"),
                    }),
                tab("?TAB:2", "KErfl",
                    {
                        list("?LIST1", {8, 22, 344, 134},
                             "60R(2)|M~Sys ID~C(0)@n-13@60R(2)|M~RFT Sys ID~C(0)@n-13@80L(2)|M~Display Name~L(2)@s30@"
                             "60R(2)|M~Field Number~C(0)@n-13@80L(2)|M~Allowed Use~L(2)@s20@"
                             "80L(2)|M~Field Picture~L(2)@s255@60R(2)|M~Offset~C(0)@n-13@40L(2)|M~Alignment~L(2)@s1@")
                            .from(lists.fieldRows())
                            .tip("Browsing Records"),
                        button("?INSERT", "&Insert", {209, 162, 45, 14}),
                        button("?CHANGE", "&Change", {258, 162, 45, 14}),
                        button("?DELETE", "&Delete", {307, 162, 45, 14}),
                    }),
                tab("?TAB:3", "KErdf",
                    {
                        list("?LIST:2", {8, 22, 344, 134},
                             "60R(2)|M~Sys ID~C(0)@n-13@60R(2)|M~RFT Sys ID~C(0)@n-13@80L(2)|M~Report Name~L(2)@s60@"
                             "48L(2)|M~Report Type~L(2)@s6@80R(2)|M~Page Height~C(0)@n_8@80R(2)|M~Page Width~C(0)@n_8@"
                             "68L(2)|M~Page Orientation~L(2)@s9@80L(2)|M~File Key Structure~L(2)@s20@"
                             "80L(2)|M~Type Face~L(2)@s255@")
                            .from(lists.formatRows())
                            .tip("Browsing Records"),
                        button("?INSERT:2", "&Insert", {209, 162, 45, 14}),
                        button("?CHANGE:2", "&Change", {258, 162, 45, 14}),
                        button("?DELETE:2", "&Delete", {307, 162, 45, 14}),
                    }),
            }),
      button("?BUTTON10", "Button 10", {4, 190, 45, 14}),
      button("?OK", "&OK", {262, 190, 45, 14}).default_button(),
      button("?CANCEL", "Cancel", {311, 190, 45, 14}),
  });
}

}  // namespace

void UpdateRFT() {
  ChildLists lists;
  shell::FormDesc desc;
  desc.procedure = "UpdateRFT";
  desc.table = &KErft;
  desc.primary = &RFT_K__;
  desc.insertText = "Adding a KErft Record";
  desc.changeText = "Changing a KErft Record";
  desc.put = PutRecordRFT;
  desc.erase = DeleteRecordRFT;
  desc.snap = SnapRecordRFT;
  desc.tables = {&KErdf, &KErfl, &KErft};
  desc.bind = [&] {
    dictionary::bindRecord("RDF", RDF);
    dictionary::bindKErfl();
    dictionary::bindKErft();
    lists.bind();
  };
  desc.window = [&] { return formWindow(lists); };
  desc.firstField = "?RFT:SYSID:PROMPT";
  desc.ok = "?OK";
  desc.cancel = "?CANCEL";
  desc.setup = [&](shell::UpdateForm& form) { lists.attach(form.window()); };
  desc.refresh = [&](shell::UpdateForm& form) { lists.refresh(form.refreshLists()); };
  desc.preAction = [&](shell::UpdateForm&) { lists.sync(); };
  desc.onEvent = [&](shell::UpdateForm& form, int event, int control) {
    if (lists.handle(event, control)) return true;
    if (event != Event::Accepted || control != form.window().number("?BUTTON10")) return false;
    form.prepareAction();
    keepingFileType(NewRFS)();
    form.refresh();
    return true;
  };
  shell::UpdateForm form(std::move(desc));
  lists.setForm(form);
  rt::BindScope scope;
  form.run();
}
