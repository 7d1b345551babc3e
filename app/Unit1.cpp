/*
 * Builds the main window in code from 96-dpi design numbers passed through scale_, and connects
 * each command through ConnectGuarded so a failure ends in the error box. The constructor sets
 * Form1, runs ApplyDesign (pages, then menu, then handlers) and then FormCreate, which adds a menu
 * item and a combo row per entry of CountryNames with the matching flag icon. Through the private
 * overrides the facts command reads the chosen country, fills ListBox1 and paints a Bitmap that
 * ShowPictureSurface copies into Image1. The flag command writes StringGrid1 through QtFlagGrid.
 */
#include "app/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <utility>

#include "app/country_names.h"
#include "app/design_scale.h"
#include "app/dialogs.h"
#include "app/guard.h"
#include "app/menu_style.h"
#include "app/qt_flag_grid.h"
#include "app/qt_text.h"
#include "facts/country_facts.h"
#include "harvest/bitmap_audit.h"
#include "harvest/flag_harvest.h"
#include "web/encyclopedia.h"

TForm1* Form1 = nullptr;

namespace {

QPushButton* MakeButton(QWidget* page, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, page);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Form1 is set first so that code reached from FormCreate already finds this window; a failure
// inside FormCreate shows the error box and the constructor still returns.
TForm1::TForm1() {
  Form1 = this;
  ApplyDesign();
  RunGuarded([this] { FormCreate(this); });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// Each value is rounded on its own: at factor 16/13, (8, 23, 217, 31) becomes (10, 28, 267, 38).
QRect TForm1::Scaled(int left, int top, int width, int height) const {
  return QRect(scale_(left), scale_(top), scale_(width), scale_(height));
}

void TForm1::ApplyDesign() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Флаги стран мира"));
  setWindowIcon(QIcon(QStringLiteral(":/flags/app_icon.png")));

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    scale_ = ScaleForDpi(screen->logicalDotsPerInchY());
  }
  QFont designFont(QStringLiteral("MS Sans Serif"));
  designFont.setStyleHint(QFont::SansSerif);  // the system's sans-serif where it is absent
  designFont.setPixelSize(scale_.fontPixels);
  setFont(designFont);

  QPalette palette = this->palette();
  // The window colour becomes the button colour; BackgroundColor reads it back as the picture
  // surface's fill.
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);

  menuStyle_ = new MenuStyle;
  // Parented to the window so it is deleted with it, since a widget given a style through setStyle
  // does not take it over.
  menuStyle_->setParent(this);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  setCentralWidget(PageControl1);
  // Pages come before the menu and the handlers, because BindHandlers connects buttons made here
  // and CreateMenu needs the menuStyle_ made above.
  CreateToolsPage();
  CreateWikiPage();
  PageControl1->setCurrentIndex(0);
  CreateMenu();
  BindHandlers();

  // The frame's design numbers serve as a first guess for the client area until FitFrameToDesign
  // takes the frame margins off; the place is not scaled.
  move(kDesignedPlace);
  resize(scale_(kDesignedSize.width()), scale_(kDesignedSize.height()));
}

void TForm1::CreateToolsPage() {
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  // Pages show the window's colour, as the blanked picture box does.
  TabSheet1->setAutoFillBackground(true);
  PageControl1->addTab(TabSheet1, QStringLiteral("Инструменты"));

  ComboBoxEx1 = new QComboBox(TabSheet1);
  ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
  ComboBoxEx1->setGeometry(Scaled(8, 23, 217, 31));
  ComboBoxEx1->setEditable(true);
  ComboBoxEx1->setIconSize(QSize(ImageList::kPictureSize, ImageList::kPictureSize));
  ComboBoxEx1->setMaxVisibleItems(15);
  // Typed text is a query, not a new item.
  ComboBoxEx1->setInsertPolicy(QComboBox::NoInsert);
  // Completion appends the rest of a matching caption, selected; no list pops up.
  auto* completer = new QCompleter(ComboBoxEx1->model(), ComboBoxEx1);
  // The completer works on the combo's own model, so the rows FormCreate adds later are completed
  // too.
  completer->setCompletionMode(QCompleter::InlineCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  ComboBoxEx1->setCompleter(completer);

  Button2 = MakeButton(TabSheet1, "Button2", QStringLiteral("Получить"));
  Button2->setGeometry(Scaled(248, 24, 75, 25));

  ListBox1 = new QListWidget(TabSheet1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(Scaled(8, 80, 321, 169));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setSortingEnabled(false);
  ListBox1->setUniformItemSizes(true);

  // Kept hidden for good: the audit is not for the user's hand.
  Button3 = MakeButton(TabSheet1, "Button3", QStringLiteral("Button3"));
  Button3->setGeometry(Scaled(416, 24, 75, 25));
  Button3->setVisible(false);

  Label2 = new QLabel(TabSheet1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->move(scale_(8), scale_(72));
  Label2->adjustSize();

  Image1 = new QLabel(TabSheet1);
  Image1->setObjectName(QStringLiteral("Image1"));
  // This is the 249 x 209 box that PictureSurface makes before scaling. Without scaled contents,
  // the pixmap is drawn at its own size.
  Image1->setGeometry(Scaled(16, 256, 249, 209));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setScaledContents(false);

  setTabOrder(ComboBoxEx1, Button2);
  setTabOrder(Button2, ListBox1);
  setTabOrder(ListBox1, Button3);
}

void TForm1::CreateWikiPage() {
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  TabSheet2->setAutoFillBackground(true);
  PageControl1->addTab(TabSheet2, QStringLiteral("Обновить с сайта Wiki"));

  Label1 = new QLabel(QStringLiteral("Ссылка на страницу с флагами"), TabSheet2);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(scale_(32), scale_(16));
  Label1->adjustSize();

  Edit1 = new QLineEdit(TabSheet2);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(Scaled(16, 32, 417, 21));
  // The field is only a default; Button1Click reads whatever the field holds when it is clicked.
  Edit1->setText(QStringLiteral("http://") + QString::fromUtf8(kEncyclopediaHost) +
                 QString::fromUtf8(kCountryListPath));

  Button1 = MakeButton(TabSheet2, "Button1", QStringLiteral("Получить"));
  Button1->setGeometry(Scaled(464, 32, 75, 25));

  // The heading row is the header; the four rows below it make the grid's five.
  StringGrid1 = new QTableWidget(4, 2, TabSheet2);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(Scaled(16, 60, 665, 257));
  // Both headings start empty; the flag pass may later write row 0 into these header items through
  // QtFlagGrid.
  StringGrid1->setHorizontalHeaderLabels({QString(), QString()});
  StringGrid1->setColumnWidth(0, scale_(359));
  StringGrid1->setColumnWidth(1, scale_(626));
  // With row numbers hidden and the rows and header both 24 scaled pixels high, the header looks
  // like the grid's first row.
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->verticalHeader()->setDefaultSectionSize(scale_(24));
  StringGrid1->horizontalHeader()->setFixedHeight(scale_(24));
  StringGrid1->horizontalHeader()->setHighlightSections(false);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setShowGrid(true);

  setTabOrder(Edit1, Button1);
  setTabOrder(Button1, StringGrid1);
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
  N1->setObjectName(QStringLiteral("N1"));
  N2 = N1->addAction(QStringLiteral("Выход"));
  N2->setObjectName(QStringLiteral("N2"));

  N3 = MainMenu1->addMenu(QStringLiteral("Информация"));
  N3->setObjectName(QStringLiteral("N3"));
  N4 = N3->addMenu(QStringLiteral("Страны"));
  N4->setObjectName(QStringLiteral("N4"));
  // Only this submenu gets MenuStyle, for its 25-pixel flags and its long, scrolling list of
  // countries.
  N4->setStyle(menuStyle_);
  // Only these two captions hold a digit or Latin letter, so only they get an access key.
  N11 = N4->addAction(ImageList1.Icon(0), QStringLiteral("Страна &1"));
  N11->setObjectName(QStringLiteral("N11"));
  N21 = N4->addAction(QStringLiteral("Страна &2"));
  N21->setObjectName(QStringLiteral("N21"));
  N5 = N4->addSeparator();
  N5->setObjectName(QStringLiteral("N5"));

  N6 = MainMenu1->addAction(QStringLiteral("Загрузить герб"));
  N6->setObjectName(QStringLiteral("N6"));
  N7 = MainMenu1->addAction(QStringLiteral("Все герба"));
  N7->setObjectName(QStringLiteral("N7"));
}

void TForm1::BindHandlers() {
  // With the window as context, each connection ends with the window; each handler gets its own
  // control as sender.
  ConnectGuarded(N2, &QAction::triggered, this, [this] { N2Click(N2); });
  ConnectGuarded(N6, &QAction::triggered, this, [this] { N6Click(N6); });
  ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  ConnectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
  ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
  ConnectGuarded(N7, &QAction::triggered, this, [this] { N7Click(N7); });
}

void TForm1::FormCreate(QObject*) {
  const auto& names = CountryNames();
  // Index i ties name i, icon i and combo row i, so entry 0 with icon 0 lands in combo row 0,
  // which is selected below.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int index = static_cast<int>(i);
    const QString caption = WorkingTextToQString(names[i]);
    // Owned by N4, which releases it with itself.
    auto* item = new QAction(ImageList1.Icon(index), caption, N4);
    N4->addAction(item);
    // item is captured by value, so a click shows that item's own caption through N6Click.
    ConnectGuarded(item, &QAction::triggered, this, [this, item] { N6Click(item); });
    ComboBoxEx1->addItem(ImageList1.Icon(index), caption);
  }
  ComboBoxEx1->setCurrentIndex(0);
}

void TForm1::N6Click(QObject* sender) {
  if (const auto* item = qobject_cast<const QAction*>(sender)) ShowMessage(item->text());
}

void TForm1::N2Click(QObject*) { close(); }

void TForm1::Button1Click(QObject*) {
  QtFlagGrid grid(StringGrid1);
  HarvestFlags(IdHTTP1, QStringToWorkingText(Edit1->text()), Countries, grid);
}

void TForm1::Button3Click(QObject*) {
  // Each text the audit hands to the callback becomes its own message box, converted from working
  // text.
  AuditFlagBitmaps(CountryNames(),
                   [](std::string_view text) { ShowMessage(WorkingTextToQString(text)); });
}

void TForm1::Button2Click(QObject*) {
  // What the command painted shows, also when it failed after blanking.
  const auto show = qScopeGuard([this] { ShowPictureSurface(); });
  // The guard runs on a return and on an exception alike; an exception then still leaves this
  // function and reaches RunGuarded in the connection.
  ShowCountryFacts(*this, IdHTTP1);
}

void TForm1::N7Click(QObject*) {
  // The window goes in as the pass's interface. The callback repaints through Button2Click, so
  // each country's facts end with Image1 updated.
  ShowAllCoatsOfArms(*this, [this] { Button2Click(nullptr); });
}

// This reads the combo's current text, typed text included, since typing never adds a row.
std::string TForm1::CountryName() { return QStringToWorkingText(ComboBoxEx1->currentText()); }

void TForm1::ClearFacts() { ListBox1->clear(); }

void TForm1::AddFactLine(std::string_view line) { ListBox1->addItem(WorkingTextToQString(line)); }

Bitmap& TForm1::PictureSurface() {
  // Made at Image1's designed size on first use, then kept and painted over.
  if (!image1Surface_) image1Surface_.emplace(249, 209, BackgroundColor());
  return *image1Surface_;
}

// Keeps only the red, green and blue bytes, so an opaque 0xFFF0F0F0 becomes 0x00F0F0F0.
Color TForm1::BackgroundColor() { return palette().color(QPalette::Window).rgb() & 0xFFFFFF; }

int TForm1::ChoiceCount() { return ComboBoxEx1->count(); }

void TForm1::ChooseCountry(int index) { ComboBoxEx1->setCurrentIndex(index); }

void TForm1::ShowPictureSurface() {
  if (!image1Surface_) return;
  const Bitmap& surface = *image1Surface_;
  // The width in a local: read through the surface, it would be reloaded after
  // every stored pixel, which keeps the loop from running many pixels at once.
  const int width = surface.width();
  QImage picture(width, surface.height(), QImage::Format_RGB32);
  for (int y = 0; y < surface.height(); ++y) {
    const Color* row = surface.Row(y);
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // The surface carries no alpha; setting the top byte makes each pixel opaque, so 0x00F0F0F0
    // becomes 0xFFF0F0F0.
    for (int x = 0; x < width; ++x) out[x] = 0xFF000000u | row[x];
  }
  // Moved in, so the pixmap can take over the pixels instead of copying them.
  Image1->setPixmap(QPixmap::fromImage(std::move(picture)));
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame may only be known after the window is shown or first moved by the window manager, so
  // both events try.
  FitFrameToDesign();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FitFrameToDesign();
}

void TForm1::FitFrameToDesign() {
  if (frameFitted_ || !isVisible()) return;
  const QSize margins = frameGeometry().size() - size();
  // Null margins mean there is no frame yet; the next move event tries again, and frameFitted_
  // stays false until then.
  if (margins.isNull()) return;
  frameFitted_ = true;
  // If the frame adds 16 x 39 pixels at factor 1, the client area becomes 752 x 573, so the whole
  // frame measures 768 x 612.
  resize(QSize(scale_(kDesignedSize.width()), scale_(kDesignedSize.height())) - margins);
  // Moved again so that the frame's corner returns to the designed place after the resize.
  move(kDesignedPlace);
}
