// The baseline of the start-up benchmark on a display: a plain Qt program that opens one main
// window and, above it, one dialog captioned "Sign On" with a label, a list and two buttons.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("Frame");
  frame.resize(780, 700);
  frame.show();
  QDialog dialog(&frame);
  dialog.setWindowTitle("Sign On");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Company:"));
  auto* list = new QListWidget;
  list->addItems({"DEMO1  Harbour Floor Coverings", "DEMO2  Northgate Carpet Mills"});
  layout->addWidget(list);
  layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
  dialog.resize(385, 211);
  dialog.show();
  return QApplication::exec();
}
