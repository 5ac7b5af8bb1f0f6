// A picture saved as PNG the way every file of the program is saved: the
// whole file in a temporary beside it, then renamed over the old one.
#pragma once

#include <QImage>
#include <QString>

#include <string>

namespace motus::qt {

// Empty when written, else the reason, in the window's language.
std::string writePngFile(const QString& path, const QImage& image);

}  // namespace motus::qt
