#include "tests/e2e/session.h"

#include <signal.h>

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

void Session::SetUp() {
  previousDir_ = fs::current_path();
  std::random_device seed;
  // Two random numbers make the folder name unlikely to clash between parallel test processes.
  workDir_ = fs::temp_directory_path() /
             ("worldflags-e2e-" + std::to_string(seed()) + "-" + std::to_string(seed()));
  fs::create_directories(workDir_ / "map" / "bmp");
  fs::create_directories(workDir_ / "map" / "герб");
  // Outside the working folder, so that the program's folders hold only its own files.
  standinLog_ = workDir_.string() + ".log";
  // Changing directory last means the folders exist before the program's relative paths "map/..."
  // are used.
  fs::current_path(workDir_);
}

void Session::TearDown() {
  form.reset();
  if (standin_) {
    EXPECT_EQ(standin_->Finish(SIGTERM), 0) << "the stand-in did not stop cleanly";
  }
  standin_.reset();
  fs::current_path(previousDir_);
  if (HasFailure()) {
    std::cerr << "kept for a look: " << workDir_ << " and " << standinLog_ << "\n";
    return;
  }
  fs::remove_all(workDir_);
  fs::remove(standinLog_);
}

void Session::Start(std::vector<std::string> standinOptions) {
  standinOptions.insert(standinOptions.begin(), {"--port", "0"});
  standin_ =
      std::make_unique<StandinProcess>(STANDIN_PROGRAM, std::move(standinOptions), standinLog_);
  const std::string portLine = standin_->FirstLine();
  // An empty line means no port could be read; std::stoi below also throws on a non-number.
  if (portLine.empty()) throw std::runtime_error("the stand-in printed no port");
  form = std::make_unique<TForm1>();
  form->IdHTTP1.ProxyParams.ProxyServer = "127.0.0.1";
  form->IdHTTP1.ProxyParams.ProxyPort = static_cast<std::uint16_t>(std::stoi(portLine));
}

void Session::PressHarvest() { form->Button1->click(); }
void Session::RunAllCoats() { form->N7->trigger(); }
void Session::RunHiddenAudit() { form->Button3->click(); }

int Session::LogLinesWith(const std::vector<std::string>& texts) const {
  std::ifstream log(standinLog_);
  int count = 0;
  for (std::string line; std::getline(log, line);) {
    // all_of is true for an empty list, so LogLinesWith({}) counts every line.
    count += std::all_of(texts.begin(), texts.end(), [&line](const std::string& text) {
      return line.find(text) != std::string::npos;
    });
  }
  return count;
}

int Session::ImageRequests() const { return LogLinesWith({kImageRequest}); }

int Session::GridRows() const {
  const QTableWidget* grid = form->StringGrid1;
  // A visible header counts as one row, matching the grid as the user sees it.
  return grid->rowCount() + (grid->horizontalHeader()->isHidden() ? 0 : 1);
}

QString Session::GridName(int row) const {
  const QTableWidget* grid = form->StringGrid1;
  const bool headed = !grid->horizontalHeader()->isHidden();
  const QTableWidgetItem* cell =
      headed && row == 0 ? grid->horizontalHeaderItem(0) : grid->item(headed ? row - 1 : row, 0);
  return cell != nullptr ? cell->text() : QString();
}
