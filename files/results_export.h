// The results as CSV for a spreadsheet, and as tab-separated text for the
// clipboard.
#pragma once

#include <ctime>
#include <string>

#include "files/csv.h"
#include "model/window.h"
#include "model/run_inputs.h"

namespace motus {

// The results file: UTF-8 with a byte-order mark, CRLF line ends.
//
//   Motus2;1.0.0
//   Дата;2026-12-18T21:05:00+03:00        (local time with its UTC offset)
//
//   Входные данные
//   Ключ;Название;5-свободное;Форма
//   Text1;m1;1;1                          (every input: one column per filled
//   Frame3;Поле: сфера;Option6;Option6     row of the table with the inputs of
//                                          its run, then the form as it stands
//                                          when it differs from them or no row
//                                          is filled)
//
//   Показания
//   Название;Значение;Единица
//   X;-8,9869999999999983;м               (the 22 read-outs of the state)
//
//   Таблица результатов
//   ;Time;R * S;R^2;m * V;T -- U;T;T + U
//   Единица;с;Н·м·с;Н²·с/кг;кг·м²/с;Дж·с;Дж·с;Дж·с
//   1;...                                 (rows of the kinds 1, 4, 5)
//
// A value the program wrote as a number is given with 17 significant digits,
// so that it reads back exactly; a field that shows text instead (its name
// before the first run, or something typed over it) is given as that text, a
// number in it with the CSV's decimal mark.
std::string resultsCsv(Window& w, const RunInputs& rows, CsvStyle style, std::time_t when);

// The results table as the window shows it: a head row (an empty cell, then
// the seven column heads) and the rows "1", "4", "5"; tabs between cells, LF
// line ends.
std::string resultsTsv(Window& w);

}  // namespace motus
