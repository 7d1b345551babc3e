#include "app/app_title.h"

#include <QCoreApplication>

QString TitleFromExecutable(const QString& executablePath) {
  // Both separators, so that a Windows path reads the same on every system.
  const qsizetype folderEnd =
      std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
  QString name = executablePath.mid(folderEnd + 1);
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() { return TitleFromExecutable(QCoreApplication::applicationFilePath()); }
