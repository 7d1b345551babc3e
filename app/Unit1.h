// The main window: its design (controls, menus, flag pictures) and the
// handlers that belong to the shell. Controls are public, as the handlers of
// every command reach them through Form1.
#pragma once

#include <QMainWindow>
#include <optional>
#include <string>
#include <string_view>

#include "app/design_scale.h"
#include "app/image_list.h"
#include "facts/all_coats_pass.h"
#include "facts/facts_view.h"
#include "web/http_client.h"

class MenuStyle;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TForm1 : public QMainWindow, private FactsView, private CountryChoice {
 public:
  // Sets Form1, applies the design, then runs FormCreate; the window stays hidden.
  TForm1();
  ~TForm1() override;

  // Window-manager frame included, menu bar included, at 96 dots per inch.
  static constexpr QPoint kDesignedPlace{140, 272};
  static constexpr QSize kDesignedSize{768, 612};

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;

  QComboBox* ComboBoxEx1;
  QPushButton* Button2;
  QListWidget* ListBox1;
  QPushButton* Button3;
  QLabel* Label2;
  QLabel* Image1;

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QTableWidget* StringGrid1;

  // Every network transfer; its design settings are the client's defaults.
  HttpClient IdHTTP1;
  ImageList ImageList1;

  QMenuBar* MainMenu1;
  QMenu* N1;
  QAction* N2;
  QMenu* N3;
  QMenu* N4;
  QAction* N11;
  QAction* N21;
  QAction* N5;
  QAction* N6;
  QAction* N7;

  // Fills the "Страны" menu and the combo box from the country table and
  // selects the first country.
  void FormCreate(QObject* sender);
  // Shows the chosen menu item's caption in the message box.
  void N6Click(QObject* sender);
  // Closes the window, which ends the program.
  void N2Click(QObject* sender);
  // Reads the country list page named in Edit1, shows the whole list in
  // StringGrid1 and fetches and converts the flags not yet on disk.
  void Button1Click(QObject* sender);
  // Names, one message box each, the country table's flag bitmaps that are missing.
  void Button3Click(QObject* sender);

  // The facts of the country in ComboBoxEx1; its failures go to the caller.
  void Button2Click(QObject* sender);
  // Button2Click for every country of ComboBoxEx1, its failures dropped.
  void N7Click(QObject* sender);

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void ApplyDesign();
  void CreateToolsPage();
  void CreateWikiPage();
  void CreateMenu();
  void BindHandlers();
  // Design pixels to screen pixels.
  QRect Scaled(int left, int top, int width, int height) const;
  // Qt sizes the client area; the designed size is the frame's, known only
  // once the window manager has framed the window.
  void FitFrameToDesign();

  DesignScale scale_;
  bool frameFitted_ = false;
  MenuStyle* menuStyle_;

  // What the country-facts command reads and shows.
  std::string CountryName() override;
  void ClearFacts() override;
  void AddFactLine(std::string_view line) override;
  Bitmap& PictureSurface() override;
  Color BackgroundColor() override;
  int ChoiceCount() override;
  void ChooseCountry(int index) override;
  // Image1 shows the surface one pixel for one pixel at its top-left.
  void ShowPictureSurface();
  std::optional<Bitmap> image1Surface_;
};

// The one main window, set before its design is applied.
extern TForm1* Form1;
