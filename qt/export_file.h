// What the study windows write: a picture saved as PNG the way every file of
// the program is saved (the whole file in a temporary beside it, then renamed
// over the old one), and how a window tells of a write.
#pragma once

#include <QImage>
#include <QString>

#include <string>

#include "model/window.h"

class QLabel;
class QTableWidget;

namespace motus::qt {

// Empty when written, else the reason, in the window's language.
std::string writePngFile(const QString& path, const QImage& image);

// A write's outcome as a study window tells it: `written` in its status line,
// or, for a reason given, one message naming the file and the reason. True
// when written.
bool toldWritten(QLabel& status, Window& main, const QString& path, const std::string& reason, const QString& written);

// A table of a window as tab-separated text for the clipboard: a head row
// (an empty corner, then the column heads), then each row's head and cells.
QString tableTsv(const QTableWidget& t);

}  // namespace motus::qt
