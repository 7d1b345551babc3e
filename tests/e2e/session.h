// One session of the program against the stand-in encyclopedia: the stand-in
// as a process of its own, the main window with its proxy pointed there, in a
// fresh working folder that holds "map", "map/bmp" and "map/герб".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tests/app/dialog_recorder.h"
#include "tests/support/standin_process.h"

// How the stand-in's log begins a request for a page or for an image.
inline constexpr char kPageRequest[] = "\"GET http://ru.wikipedia.org";
inline constexpr char kImageRequest[] = "\"GET http://upload.wikimedia.org";

// A harvest numbers its bitmaps by row, and the harvested list lives as long
// as the program: a test that harvests needs a program that has not harvested
// yet. CTest runs every test in a process of its own.
inline constexpr char kNeedsAFreshProgram[] =
    "this process has harvested before; run the test alone (--gtest_filter), as CTest does";

class Session : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the stand-in with these options besides the port, then the window.
  void Start(std::vector<std::string> standinOptions = {});

  // The window's commands, each through its control as a user starts it.
  void PressHarvest();    // "Получить" on the second tab
  void RunAllCoats();     // the menu's "Все герба"
  void RunHiddenAudit();  // the hidden Button3

  // Lines of the stand-in's log so far that contain every one of `texts`.
  int LogLinesWith(const std::vector<std::string>& texts) const;
  int ImageRequests() const;

  // The grid as the user sees it: its fixed row (the table's header) included.
  int GridRows() const;
  QString GridName(int row) const;

  std::unique_ptr<TForm1> form;
  DialogRecorder recorder;

 private:
  std::filesystem::path previousDir_;
  std::filesystem::path workDir_;
  std::filesystem::path standinLog_;
  std::unique_ptr<StandinProcess> standin_;
};
