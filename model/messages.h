// The texts of the program's messages, each shown in a box titled "Motus".
#pragma once

#include "tr_noop.h"

namespace motus::msg {

// A field is no number, or a value computed from the inputs overflowed.
inline constexpr const char* kBadInput = MOTUS_TR_NOOP("Messages", "Введите правильно данные");
// A fault in the right-hand side or the step.
inline constexpr const char* kSolveError = MOTUS_TR_NOOP("Messages", "Ошибка решения уравнений");

// The run start's checks of the inputs.
inline constexpr const char* kFlatBelowSource = MOTUS_TR_NOOP("Messages", "В плоском поле Yn должно быть выше -Rz");
inline constexpr const char* kStartNotLeftOfEnd = MOTUS_TR_NOOP("Messages", "Xn должно быть всегда меньше Xk");
inline constexpr const char* kConstBelowSource = MOTUS_TR_NOOP("Messages", "Вариант плоского поля при Yn <= -R2 не возможен");
inline constexpr const char* kSecondSourceLaw =
    MOTUS_TR_NOOP("Messages", "При наличии m3 предусмотрен только вариант движения  в поле ))var2-");

// The arc guide cannot pass through both points.
inline constexpr const char* kIncreaseR4 = MOTUS_TR_NOOP("Messages", "увеличьте R4");
inline constexpr const char* kCentreOnBisector = MOTUS_TR_NOOP("Messages", " X40 не должно быть точно равно (Xn4+Xk4)/2");

// The preview does not fit the plot's scale.
inline constexpr const char* kIncreaseScale = MOTUS_TR_NOOP("Messages", "Увеличьте масштаб изображения");
// The live plotting does not fit the plots' scales; two lines.
inline constexpr const char* kScaleMismatch = MOTUS_TR_NOOP("Messages",
    "                Несовместимость параметров, что при\r\n"
    "заданных масштабах не позволяет вывести их на зкран");

}  // namespace motus::msg
