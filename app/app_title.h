// The application title, which titles the message and error boxes.
#pragma once

#include <QString>

// Derived from the executable's file name: the folder removed, the name cut
// before its first dot, every character after the first lowered
// ("C:\bin\MyTOOL.exe" gives "Mytool").
QString TitleFromExecutable(const QString& executablePath);

// The title of this process.
QString ApplicationTitle();
