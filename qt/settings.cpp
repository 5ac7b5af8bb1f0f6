/*
 * Makes a settings object under fixed names, so callers share one store.
 */
#include "settings.h"

namespace motus::qt {

QSettings settings() { return QSettings(QStringLiteral("Motus2"), QStringLiteral("motus2")); }

}  // namespace motus::qt
