<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Accuracy</name>
    <message>
        <source>Достигнут предел %1 шагов</source>
        <translation>The limit of %1 steps was reached</translation>
    </message>
    <message>
        <source>прогон не дошёл до конечного условия</source>
        <translation>the run did not reach the end condition</translation>
    </message>
    <message>
        <source>при шаге вдвое меньше прогон превысил бы %1 шагов</source>
        <translation>at half the step the run would exceed %1 steps</translation>
    </message>
    <message>
        <source>Уменьшите шаг.</source>
        <translation>Reduce the step.</translation>
    </message>
    <message>
        <source>Уменьшите шаг или пустите тело вдоль направляющей (&quot;Расчёт&quot; → &quot;Пуск вдоль направляющей&quot;).</source>
        <translation>Reduce the step or launch the body along the guide (&quot;Calculation&quot; → &quot;Launch along the guide&quot;).</translation>
    </message>
    <message>
        <source>разности не убывают с шагом</source>
        <translation>the differences do not shrink with the step</translation>
    </message>
    <message>
        <source>разности убывают быстрее, чем позволяет метод, — совпадение</source>
        <translation>the differences shrink faster than the method allows — a coincidence</translation>
    </message>
    <message>
        <source>баланс энергии нарушен</source>
        <translation>the energy balance is broken</translation>
    </message>
    <message>
        <source>Оценка отменена.</source>
        <translation>Estimate cancelled.</translation>
    </message>
    <message>
        <source>Оценки нет: прогон с шагом %1 с не завершился.</source>
        <translation>No estimate: the run with the step %1 s did not finish.</translation>
    </message>
    <message>
        <source>Оценки нет: прогон с шагом %1 с не завершился: %2.</source>
        <translation>No estimate: the run with the step %1 s did not finish: %2.</translation>
    </message>
    <message>
        <source>Не сходится: баланс энергии нарушен, |E − E0| доходит до %1 энергии (шаг %2 с). </source>
        <translation>Does not converge: the energy balance is broken, |E − E0| reaches %1 of the energy (step %2 s). </translation>
    </message>
    <message>
        <source>бесконечности</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>Нет значений на пересечении (конечное условие выполнено меньше чем за 4 шага или без пересечения): ошибки даны по значениям на конце шага. </source>
        <translation>No values at the crossing (the end condition was met in fewer than 4 steps or without a crossing): the errors are given by the values at the end of the step. </translation>
    </message>
    <message>
        <source> на единицу шага</source>
        <translation> per unit step</translation>
    </message>
    <message>
        <source>Не сходится на пересечении (%1): %2. </source>
        <translation>Does not converge at the crossing (%1): %2. </translation>
    </message>
    <message>
        <source>Сходится: на пересечении относительная погрешность не больше %1.</source>
        <translation>Converges: at the crossing the relative error is at most %1.</translation>
    </message>
    <message>
        <source> Значения на конце шага несут остаток последнего шага: сравнивайте на пересечении.</source>
        <translation> The values at the end of the step carry the rest of the last step: compare at the crossing.</translation>
    </message>
    <message>
        <source>шаг уже уменьшен в 2^%1 раз: дальше шаг не делится</source>
        <translation>the step is already divided by 2^%1: it is not halved further</translation>
    </message>
    <message>
        <source>Условие «R&lt;R2» выполнено с первого шага: тело на направляющей (с натягом контакта) стартует в %1 м от источника 2 при R0 = %2 м; прогон ничего не измерит, исследование не запускается — выберите другое конечное условие или поднимите начальную точку</source>
        <translation>The condition “R&lt;R2” holds from the first step: the body on the guide (with the contact&apos;s pre-load) starts %1 m from source 2 with R0 = %2 m; the run would measure nothing, so the study does not start. Choose another end condition or raise the start point</translation>
    </message>
    <message>
        <source>допуск %1 ниже округления прогона в %2 шагов (%3)</source>
        <translation>the tolerance %1 is below the rounding of a run of %2 steps (%3)</translation>
    </message>
    <message>
        <source>допуск %1 недостижим: погрешность %2 убывает в %3 раза за уровень, и нужный шаг потребовал бы около %4 шагов, больше предела %5</source>
        <translation>the tolerance %1 cannot be reached: the error %2 shrinks by a factor of %3 a level, and the step needed would take about %4 steps, more than the limit of %5</translation>
    </message>
    <message>
        <source> Оценка считает с π полной точности, окно — с Pi = 3,141592654: на дуге таблица окна может отличаться от этих значений в 9-м–10-м знаке.</source>
        <translation> The estimate uses the full-precision π, the window Pi = 3.141592654: on the arc the window&apos;s table may differ from these values in the 9th–10th digit.</translation>
    </message>
    <message>
        <source>Исследования считают с π полной точности, главное окно — с Pi = 3,141592654: на направляющих их значения расходятся в 9-м–10-м знаке.</source>
        <translation>The studies compute with the full-precision π, the main window with Pi = 3.141592654: on the guides their values differ in the 9th–10th digit.</translation>
    </message>
</context>
<context>
    <name>AccuracyWindow</name>
    <message>
        <source>Точность</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>погрешность Dt/4</source>
        <translation>error Dt/4</translation>
    </message>
    <message>
        <source>итог</source>
        <translation>outcome</translation>
    </message>
    <message>
        <source>В конце шага, на котором выполнено конечное условие (как в таблице результатов):</source>
        <translation>At the end of the step on which the end condition is met (as in the results table):</translation>
    </message>
    <message>
        <source>На пересечении: Time — момент пересечения, интегралы взяты до него:</source>
        <translation>At the crossing: Time is the moment of crossing, the integrals are taken up to it:</translation>
    </message>
    <message>
        <source>пересечение, с</source>
        <translation>crossing, s</translation>
    </message>
    <message>
        <source>шагов</source>
        <translation>steps</translation>
    </message>
    <message>
        <source>Допустимая относительная погрешность</source>
        <translation>Admissible relative error</translation>
    </message>
    <message>
        <source>Подобрать шаг…</source>
        <translation>Choose step…</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Записать подобранный шаг в поле &quot;шаг, с&quot;</source>
        <translation>Write the chosen step into the field &quot;step, s&quot;</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Шаг Dt = %1 с</source>
        <translation>Step Dt = %1 s</translation>
    </message>
    <message>
        <source>Расчёт…</source>
        <translation>Calculating…</translation>
    </message>
    <message>
        <source>Отмена…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>Шаг %1 с (%2 шагов): погрешность не больше %3 при допуске %4.</source>
        <translation>Step %1 s (%2 steps): error at most %3 for tolerance %4.</translation>
    </message>
    <message>
        <source>Допуск %1 не достигнут (последний шаг %2 с): %3.</source>
        <translation>Tolerance %1 not reached (last step %2 s): %3.</translation>
    </message>
    <message>
        <source>Оценка отменена.</source>
        <translation>Estimate cancelled.</translation>
    </message>
    <message>
        <source>завершён</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>сбой</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>сбой: </source>
        <translation>failed: </translation>
    </message>
    <message>
        <source>Готово; прогонов со сбоем: %1.</source>
        <translation>Done; failed runs: %1.</translation>
    </message>
    <message>
        <source>Готово: строка %1 таблицы результатов.</source>
        <translation>Done: row %1 of the results table.</translation>
    </message>
    <message>
        <source>не сходится</source>
        <translation>does not converge</translation>
    </message>
    <message>
        <source>шаг Dt/%1: %2</source>
        <translation>step Dt/%1: %2</translation>
    </message>
    <message>
        <source>Расчёт… T = %1 с</source>
        <translation>Calculating… T = %1 s</translation>
    </message>
    <message>
        <source>p — наблюдаемый порядок, log2(|v(Dt) − v(Dt/2)| / |v(Dt/2) − v(Dt/4)|): как быстро значение сходится при уменьшении шага (у метода Рунге — Кутты до 4). Не показан, где разности на уровне округления или не убывают с шагом.</source>
        <translation>p is the observed order, log2(|v(Dt) − v(Dt/2)| / |v(Dt/2) − v(Dt/4)|): how fast the value converges as the step shrinks (up to 4 for the Runge-Kutta method). Not shown where the differences are at the rounding level or do not shrink with the step.</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>расчёт кончился, не дойдя до условия конца</source>
        <translation>the run ended before the end condition was met</translation>
    </message>
    <message>
        <source>не дошёл до условия конца</source>
        <translation>did not reach the end condition</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Motus2: вычислительные эксперименты по динамике материальной точки.</source>
        <translation>Motus2: computational experiments in point-mass dynamics.</translation>
    </message>
    <message>
        <source>файл эксперимента (.motus2), открываемый при запуске</source>
        <translation>experiment file (.motus2) to open at start</translation>
    </message>
    <message>
        <source>ожидается не больше одного файла эксперимента</source>
        <translation>at most one experiment file expected</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>Легенда осциллограммы</source>
        <translation>Oscillogram legend</translation>
    </message>
    <message>
        <source>Строка %1 получена при других входных данных: %2</source>
        <translation>Row %1 was obtained with other inputs: %2</translation>
    </message>
    <message>
        <source>Подобрать масштаб осциллограммы</source>
        <translation>Fit the oscillogram&apos;s scale</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Входные данные</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Форма</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Показания</source>
        <translation>Read-outs</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Единица</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Таблица результатов</source>
        <translation>Results table</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Эксперимент Motus2 (*.motus2)</source>
        <translation>Motus2 experiment (*.motus2)</translation>
    </message>
    <message>
        <source>CSV: «;» и десятичная запятая (*.csv)</source>
        <translation>CSV: &quot;;&quot; and decimal comma (*.csv)</translation>
    </message>
    <message>
        <source>CSV: «,» и десятичная точка (*.csv)</source>
        <translation>CSV: &quot;,&quot; and decimal point (*.csv)</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Экспорт результатов (CSV)…</source>
        <translation>Export results (CSV)…</translation>
    </message>
    <message>
        <source>Запись хода расчёта (CSV)…</source>
        <translation>Record the run (CSV)…</translation>
    </message>
    <message>
        <source>Сохранить рисунки (PNG)…</source>
        <translation>Save pictures (PNG)…</translation>
    </message>
    <message>
        <source>Копировать таблицу результатов</source>
        <translation>Copy the results table</translation>
    </message>
    <message>
        <source>Открыть эксперимент</source>
        <translation>Open experiment</translation>
    </message>
    <message>
        <source>;;Все файлы (*)</source>
        <translation>;;All files (*)</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Открыто: </source>
        <translation>Opened: </translation>
    </message>
    <message>
        <source>Сохранено: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>Сохранить эксперимент</source>
        <translation>Save experiment</translation>
    </message>
    <message>
        <source>Экспорт результатов</source>
        <translation>Export results</translation>
    </message>
    <message>
        <source>Экспортировано: </source>
        <translation>Exported: </translation>
    </message>
    <message>
        <source>Запись хода расчёта</source>
        <translation>Record the run</translation>
    </message>
    <message>
        <source>-ход.csv</source>
        <translation>-run.csv</translation>
    </message>
    <message>
        <source>Запись хода расчёта: </source>
        <translation>Recording the run: </translation>
    </message>
    <message>
        <source>Запись хода расчёта остановлена</source>
        <translation>Recording of the run stopped</translation>
    </message>
    <message>
        <source>Рисунки PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Сохранить рисунки</source>
        <translation>Save pictures</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Не удалось записать рисунок «%1»: %2</source>
        <translation>Could not write the picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Рисунки сохранены: %1-trajectory.png, %1-oscillogram.png, %1-window.png</source>
        <translation>Pictures saved: %1-trajectory.png, %1-oscillogram.png, %1-window.png</translation>
    </message>
    <message>
        <source>Таблица результатов скопирована</source>
        <translation>Results table copied</translation>
    </message>
    <message>
        <source>эксперимент</source>
        <translation>the experiment</translation>
    </message>
    <message>
        <source>изменения в «%1»</source>
        <translation>the changes to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Сохранить %1 перед выходом?</source>
        <translation>Save %1 before quitting?</translation>
    </message>
    <message>
        <source>Сохранить %1, прежде чем открыть его заново?</source>
        <translation>Save %1 before opening it again?</translation>
    </message>
    <message>
        <source>Сохранить %1 перед открытием другого файла?</source>
        <translation>Save %1 before opening another file?</translation>
    </message>
    <message>
        <source>Сохранить как урок</source>
        <translation>Save as lesson</translation>
    </message>
    <message>
        <source>Поля, которые ученики могут менять:</source>
        <translation>Fields the students may change:</translation>
    </message>
    <message>
        <source>открыть окно «Принципы» на сохранённом сравнении</source>
        <translation>open the window &quot;Principles&quot; on the saved comparison</translation>
    </message>
    <message>
        <source>-урок.motus2</source>
        <translation>-lesson.motus2</translation>
    </message>
    <message>
        <source>Урок сохранён: </source>
        <translation>Lesson saved: </translation>
    </message>
    <message>
        <source>Урок: поля закрыты, кроме открытых учителем</source>
        <translation>Lesson: the fields are locked except those the teacher left open</translation>
    </message>
    <message>
        <source>Сохранить как урок…</source>
        <translation>Save as lesson…</translation>
    </message>
    <message>
        <source>Эксперимент для класса: открытый, он не даёт менять поля, кроме оставленных открытыми</source>
        <translation>An experiment for a class: opened, it lets no field be changed but those left open</translation>
    </message>
    <message>
        <source>Разблокировать</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Снять блокировку урока с полей окна</source>
        <translation>Lift the lesson&apos;s lock from the window&apos;s fields</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Не удалось открыть файл «%1»: %2</source>
        <translation>Could not open the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>В файле «%1» пропущены неизвестные ключи: </source>
        <translation>Unknown keys were skipped in the file &quot;%1&quot;: </translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>файл записан более новой версией программы (формат %1, эта версия читает формат %2)</source>
        <translation>the file was written by a newer version of the program (format %1, this version reads format %2)</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>значение «%1» поля %2 — не число; текст пишется в кавычках</source>
        <translation>the value &quot;%1&quot; of the field %2 is no number; a text is written in quotes</translation>
    </message>
    <message>
        <source>ключ %1 уже был в строке %2</source>
        <translation>the key %1 was already on line %2</translation>
    </message>
    <message>
        <source>значение %1 должно быть 0 или 1</source>
        <translation>the value of %1 must be 0 or 1</translation>
    </message>
    <message>
        <source>в рамке %1 нет варианта «%2»</source>
        <translation>the frame %1 has no option &quot;%2&quot;</translation>
    </message>
    <message>
        <source>текст поля %1 длиннее %2 знаков, больше поле не вмещает</source>
        <translation>the text of the field %1 is longer than %2 characters, more than the field holds</translation>
    </message>
    <message>
        <source>идёт расчёт; остановите его и откройте файл снова</source>
        <translation>a calculation is running; stop it and open the file again</translation>
    </message>
    <message>
        <source>это не файл эксперимента Motus2</source>
        <translation>this is not a Motus2 experiment file</translation>
    </message>
    <message>
        <source>файл больше 1 МиБ, это не файл эксперимента</source>
        <translation>the file is larger than 1 MiB, it is not an experiment file</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>the text is not in UTF-8</translation>
    </message>
    <message>
        <source>нет знака «=» между ключом и значением</source>
        <translation>no &quot;=&quot; between the key and the value</translation>
    </message>
    <message>
        <source>неверный ключ (ожидается имя вроде Text1)</source>
        <translation>wrong key (a name such as Text1 is expected)</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>нет закрывающей кавычки</source>
        <translation>no closing quote</translation>
    </message>
    <message>
        <source>неверная последовательность после «\» (допустимы \\, \&quot; и \xHH)</source>
        <translation>wrong sequence after &quot;\&quot; (\\, \&quot; and \xHH are allowed)</translation>
    </message>
    <message>
        <source>лишний текст после значения</source>
        <translation>extra text after the value</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>диск заполнен</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>слишком много символических ссылок подряд (или ссылка на саму себя)</source>
        <translation>too many symbolic links in a row (or a link to itself)</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>файл или устройство занято</source>
        <translation>the file or device is busy</translation>
    </message>
    <message>
        <source>файл занят выполняемой программой</source>
        <translation>the file is busy as a running program</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>файл и его временная копия оказались на разных дисках</source>
        <translation>the file and its temporary copy are on different disks</translation>
    </message>
    <message>
        <source>слишком много ссылок на файл</source>
        <translation>too many links to the file</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>ресурс временно недоступен</source>
        <translation>the resource is temporarily unavailable</translation>
    </message>
    <message>
        <source>операция прервана</source>
        <translation>the operation was interrupted</translation>
    </message>
    <message>
        <source>недопустимая операция для этого файла</source>
        <translation>invalid operation for this file</translation>
    </message>
    <message>
        <source>файл на сетевом диске больше недоступен</source>
        <translation>the file on the network disk is no longer available</translation>
    </message>
    <message>
        <source>размер файла вне допустимых пределов</source>
        <translation>the file size is out of the allowed range</translation>
    </message>
    <message>
        <source>канал закрыт читающей стороной</source>
        <translation>the pipe was closed by its reader</translation>
    </message>
    <message>
        <source>папка не пуста</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>истекло время ожидания</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>операция не поддерживается этой файловой системой</source>
        <translation>the operation is not supported by this file system</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>это не обычный файл (устройство или канал)</source>
        <translation>this is not a regular file (a device or a pipe)</translation>
    </message>
    <message>
        <source>Не удалось начать запись хода расчёта в файл «%1»: %2</source>
        <translation>Could not start recording the run into the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Запись хода расчёта в файл «%1» остановлена: %2</source>
        <translation>Recording the run into the file &quot;%1&quot; stopped: %2</translation>
    </message>
    <message>
        <source>в этот файл сейчас идёт запись хода расчёта; остановите её или выберите другое имя</source>
        <translation>the run is being recorded into this file; stop the recording or choose another name</translation>
    </message>
    <message>
        <source>значение %1 должно быть %2</source>
        <translation>the value of %1 must be %2</translation>
    </message>
    <message>
        <source>energy или time</source>
        <translation>energy or time</translation>
    </message>
    <message>
        <source>целым от 1 до %1</source>
        <translation>a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>одним из 1E-3, 1E-4, …, 1E-9</source>
        <translation>one of 1E-3, 1E-4, …, 1E-9</translation>
    </message>
    <message>
        <source>одним из time, mV, TmU, T, TpU, R2, v0</source>
        <translation>one of time, mV, TmU, T, TpU, R2, v0</translation>
    </message>
    <message>
        <source>x4 или apex</source>
        <translation>x4 or apex</translation>
    </message>
    <message>
        <source>0 или 1</source>
        <translation>0 or 1</translation>
    </message>
    <message>
        <source>текстом в кавычках из имён полей</source>
        <translation>a quoted text of field names</translation>
    </message>
    <message>
        <source>разность PrinciplesTo - PrinciplesFrom вне диапазона чисел</source>
        <translation>the width PrinciplesTo - PrinciplesFrom is beyond the range of numbers</translation>
    </message>
    <message>
        <source>это файл открытого эксперимента: он был бы заменён</source>
        <translation>it is the file of the open experiment, which it would replace</translation>
    </message>
    <message>
        <source>числом больше 0</source>
        <translation>a number above 0</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>к</source>
        <translation>C</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source> м</source>
        <translation> m</translation>
    </message>
    <message>
        <source>V0 -&gt; VX,VY  при  Alfa0=</source>
        <translation>V0 -&gt; VX,VY  at  Alfa0=</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Xк</source>
        <translation>Xk</translation>
    </message>
    <message>
        <source>Yк</source>
        <translation>Yk</translation>
    </message>
    <message>
        <source>Mx, м/см</source>
        <translation>Mx, m/cm</translation>
    </message>
    <message>
        <source>н/м</source>
        <translation>N/m</translation>
    </message>
    <message>
        <source>M, ед/см</source>
        <translation>M, u/cm</translation>
    </message>
    <message>
        <source>н*с/м</source>
        <translation>N*s/m</translation>
    </message>
    <message>
        <source>+ VZ5 только для свободного             движения в поле ))var2-</source>
        <translation>+ VZ5 only for free motion             in the field ))var2-</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>плоское</source>
        <translation>plane</translation>
    </message>
    <message>
        <source>сфера</source>
        <translation>sphere</translation>
    </message>
    <message>
        <source>Степень</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>траектории</source>
        <translation>paths</translation>
    </message>
    <message>
        <source>1-прямая</source>
        <translation>1-straight</translation>
    </message>
    <message>
        <source>4-дуга</source>
        <translation>4-arc</translation>
    </message>
    <message>
        <source>5-свободное</source>
        <translation>5-free</translation>
    </message>
    <message>
        <source>нулевой уровень для ))var2-</source>
        <translation>zero level for ))var2-</translation>
    </message>
    <message>
        <source>бесконечность</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>второе поле от m3 и q3</source>
        <translation>second field of m3 and q3</translation>
    </message>
    <message>
        <source>м/c</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>шаг, с</source>
        <translation>step, s</translation>
    </message>
    <message>
        <source>Mt, с/см</source>
        <translation>Mt, s/cm</translation>
    </message>
    <message>
        <source>T, с</source>
        <translation>T, s</translation>
    </message>
    <message>
        <source>до Xk, Yk, R2</source>
        <translation>to Xk, Yk, R2</translation>
    </message>
    <message>
        <source>см</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>T/Mt, см</source>
        <translation>T/Mt, cm</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Сделать 1 шаг решения</source>
        <translation>Make 1 solution step</translation>
    </message>
    <message>
        <source>задача Фейнмана</source>
        <translation>Feynman&apos;s problem</translation>
    </message>
    <message>
        <source>Показать  траекторию</source>
        <translation>Show  trajectory</translation>
    </message>
    <message>
        <source>Очистить рисунки</source>
        <translation>Clear pictures</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Программа Motus2 предназначена для вычислительных экспериментов по динамике материальной точки. Она моделирует движение массы или заряда (тела 1) - свободное или вдоль направляющей, прямой или дуги окружности, - в притягивающем или отталкивающем поле другой массы или заряда (тела 2). Выбор видов поля широк: плоское и сферическое, постоянное и переменное, с линейной и квадратичной зависимостью силы от расстояния, с силой, растущей или убывающей с расстоянием. Кроме расчёта самого движения программа дополнительными вычислениями проверяет принципы наименьшего действия (в форме Эйлера-Лагранжа, в форме Гамильтона-Остроградского и ещё в одной форме), принцип наименьшего принуждения Гаусса и закон сохранения энергии. Для этого перемещение тела между одними и теми же двумя точками рассчитывается на разных траекториях, а вычисленные для них интегралы сравниваются между собой.</source>
        <translation>The program Motus2 is made for computational experiments in the dynamics of a point mass. It models the motion of a mass or a charge (body 1) - free or along a guide, straight or an arc of a circle, - in the attracting or repelling field of another mass or charge (body 2). The choice of fields is wide: plane and spherical, constant and variable, with a linear or quadratic dependence of the force on the distance, with a force growing or falling with the distance. Besides computing the motion itself the program checks by further calculations the principles of least action (in the Euler-Lagrange form, in the Hamilton-Ostrogradsky form and in one more form), Gauss&apos;s principle of least constraint and the law of conservation of energy. For this the motion of the body between the same two points is computed along different trajectories, and the integrals computed for them are compared.</translation>
    </message>
    <message>
        <source>Вид движения выбирается в рамке &quot;траектории&quot;: 1 - движение по прямой направляющей, 4 - движение по направляющей в виде дуги окружности, 5 - свободное движение. Тело 1 задаётся массой m1 и зарядом q1, тело 2, создающее поле, - массой m2 и зарядом q2. Начальная скорость тела 1 задаётся составляющими VX и VY. Поле тела 2 - это поле монополя, и оно может быть одного из 10 видов, описанных ниже. Центр тела 2 неподвижен и находится на оси ординат на расстоянии R2 ниже начала координат; R2 служит одновременно и радиусом тела 2. Для свободного движения в поле &quot;))var2-&quot; можно включить второй источник поля, отметив &lt;+m3, q3, R3=m2, q2, R2&gt;. Тело 3 имеет ту же массу, тот же заряд и тот же радиус, что и тело 2. Оно начинает движение с оси абсцисс в точке X3, которая задаётся в долях R2, и движется равномерно и прямолинейно со скоростью, составляющие которой VX3 и VY3 вводятся в рамке второго поля; тело 3 рисуется на траектории в своём текущем положении. Свободное движение в поле &quot;))var2-&quot; можно рассчитать и в трёх координатах: для этого отмечается &lt;+VZ5&gt; и задаётся начальная скорость по оси Z.</source>
        <translation>The kind of motion is chosen in the frame &quot;paths&quot;: 1 - motion along a straight guide, 4 - motion along a guide in the form of an arc of a circle, 5 - free motion. Body 1 is given by its mass m1 and charge q1, body 2, which makes the field, by its mass m2 and charge q2. The initial velocity of body 1 is given by its components VX and VY. The field of body 2 is the field of a monopole, and it can be of one of the 10 kinds described below. The centre of body 2 is fixed and lies on the ordinate axis at the distance R2 below the origin; R2 is also the radius of body 2. For free motion in the field &quot;))var2-&quot; a second field source can be switched on by checking &lt;+m3, q3, R3=m2, q2, R2&gt;. Body 3 has the same mass, the same charge and the same radius as body 2. It starts from the abscissa axis at the point X3, given in fractions of R2, and moves uniformly in a straight line with the velocity whose components VX3 and VY3 are entered in the frame of the second field; body 3 is drawn on the trajectory at its current position. Free motion in the field &quot;))var2-&quot; can also be computed in three coordinates: for this &lt;+VZ5&gt; is checked and the initial velocity along the Z axis is given.</translation>
    </message>
    <message>
        <source>Вид поля выбирается в рамках &quot;Поле&quot; и &quot;Степень&quot;. В первой рамке &quot;Поле&quot; выбирается форма поля: плоское &quot;( // )&quot;, как между пластинами плоского конденсатора, где сила всюду направлена перпендикулярно плоскости источника, или сферическое, как поле тяготения Земли, где сила направлена к центру источника. Во второй рамке &quot;Поле&quot; выбирается переменное поле &quot;var&quot;, сила которого зависит от расстояния до источника, или постоянное поле &quot;const&quot;, сила которого от расстояния не зависит. Для плоского поля источником служит плоскость на расстоянии R2 ниже начала координат, и начальная точка должна находиться выше неё. В рамках &quot;Степень&quot; выбирается закон зависимости силы от расстояния - линейный или квадратичный - и знак этой зависимости: сила растёт с расстоянием &quot;(+)&quot;, как у растянутой упругой нити, или убывает с расстоянием &quot;(-)&quot;, как сила тяготения Земли. Для постоянного поля степень и знак значения не имеют, поэтому всего получается 10 видов поля. Сферическое переменное поле второй степени с убывающей силой, &quot;))var2-&quot;, - это закон всемирного тяготения Ньютона и закон Кулона. Примеры картин свободного движения в полях &quot;))var1-&quot;, &quot;))var2-&quot;, &quot;))var1+&quot; и &quot;))var2+&quot; получаются с исходными данными, которые программа показывает при запуске: достаточно снять отметку &lt;+m3, q3, R3=m2, q2, R2&gt;, выбрать поле и нажать &lt;Начать&gt;.</source>
        <translation>The kind of field is chosen in the frames &quot;Field&quot; and &quot;Power&quot;. In the first frame &quot;Field&quot; the shape of the field is chosen: plane &quot;( // )&quot;, as between the plates of a parallel-plate capacitor, where the force is everywhere perpendicular to the plane of the source, or spherical, as the Earth&apos;s gravity field, where the force points to the centre of the source. In the second frame &quot;Field&quot; a variable field &quot;var&quot; is chosen, whose force depends on the distance from the source, or a constant field &quot;const&quot;, whose force does not depend on the distance. For a plane field the source is a plane at the distance R2 below the origin, and the initial point must lie above it. In the frames &quot;Power&quot; the law of the force&apos;s dependence on the distance is chosen - linear or quadratic - and the sign of this dependence: the force grows with the distance &quot;(+)&quot;, as that of a stretched elastic string, or falls with the distance &quot;(-)&quot;, as the Earth&apos;s gravity. For a constant field the power and the sign do not matter, so there are 10 kinds of field in all. The spherical variable field of the second power with a falling force, &quot;))var2-&quot;, is Newton&apos;s law of universal gravitation and Coulomb&apos;s law. Examples of free motion in the fields &quot;))var1-&quot;, &quot;))var2-&quot;, &quot;))var1+&quot; and &quot;))var2+&quot; are obtained with the inputs the program shows at start: it is enough to uncheck &lt;+m3, q3, R3=m2, q2, R2&gt;, choose the field and press &lt;Start&gt;.</translation>
    </message>
    <message>
        <source>Остальные исходные данные вводятся в поля с соответствующими обозначениями. Массы m1 и m2 задаются в килограммах, заряды q1 и q2 - в кулонах; общий для обеих масс и общий для обоих зарядов множитель 10 в степени вводится в поле &lt;* 10 ^&gt; справа от них, так же задаётся и множитель для R2. Начальная скорость задаётся составляющими &lt;VX&gt; и &lt;VY&gt; в м/с, а для движения в трёх координатах - ещё и составляющей &lt;VZ5&gt;. Величина начальной скорости показывается в поле &lt;V0&gt;. Координаты начальной точки вводятся в поля &lt;Xn&gt; и &lt;Yn&gt;, конечной точки - в поля &lt;Xк&gt; и &lt;Yк&gt;, в метрах; Xn всегда должно быть меньше Xк. Для движения по дуге абсцисса центра окружности задаётся в поле &lt;X4&gt;, а ордината центра и радиус вычисляются программой так, чтобы дуга прошла через начальную и конечную точки; вычисленный радиус выводится в поле &lt;R4&gt;. Если начальная и конечная точки находятся на одной высоте, центр дуги лежит на вертикали посередине между ними, и тогда задаётся радиус &lt;R4&gt;, а абсцисса центра вычисляется программой.</source>
        <translation>The other inputs are entered in the fields with the corresponding symbols. The masses m1 and m2 are given in kilograms, the charges q1 and q2 in coulombs; the power of ten common to both masses and common to both charges is entered in the field &lt;* 10 ^&gt; to their right, and so is the factor for R2. The initial velocity is given by its components &lt;VX&gt; and &lt;VY&gt; in m/s, and for motion in three coordinates also by the component &lt;VZ5&gt;. The magnitude of the initial velocity is shown in the field &lt;V0&gt;. The coordinates of the initial point are entered in the fields &lt;Xn&gt; and &lt;Yn&gt;, those of the end point in the fields &lt;Xk&gt; and &lt;Yk&gt;, in metres; Xn must always be less than Xk. For motion along an arc the abscissa of the circle&apos;s centre is given in the field &lt;X4&gt;, and the ordinate of the centre and the radius are computed by the program so that the arc passes through the initial and the end points; the computed radius is shown in the field &lt;R4&gt;. If the initial and the end points are at the same height, the centre of the arc lies on the vertical midway between them, and then the radius &lt;R4&gt; is given and the abscissa of the centre is computed by the program.</translation>
    </message>
    <message>
        <source>Если известна величина начальной скорости V0, а не её составляющие, то её можно разложить на VX и VY. Угол Alfa0 направления скорости, в градусах от оси X против часовой стрелки, показывается в поле над кнопкой &quot;Alfa0 -- pi&quot; после нажатия &lt;Показать  траекторию&gt;: это направление касательной к направляющей в начальной точке. Угол можно ввести в это поле и вручную. Введя величину скорости в поле &lt;V0&gt; и нажав кнопку &quot;V0 -&gt; VX,VY  при  Alfa0=&quot;, получим составляющие скорости в полях &lt;VX&gt; и &lt;VY&gt;. Направление направляющей определяется с точностью до противоположного, поэтому угол может оказаться отличным от нужного на 180 градусов; такой угол исправляют кнопками &quot;Alfa0 + pi&quot; и &quot;Alfa0 -- pi&quot;, которые прибавляют к нему или вычитают из него 180 градусов, не меняя составляющих скорости; их затем вычисляют заново кнопкой &quot;V0 -&gt; VX,VY  при  Alfa0=&quot;. Например, при Alfa0 = 30 и V0 = 10 получаются VX = 8,66 и VY = 5.</source>
        <translation>If the magnitude of the initial velocity V0 is known rather than its components, it can be resolved into VX and VY. The angle Alfa0 of the velocity&apos;s direction, in degrees from the X axis anticlockwise, is shown in the field above the button &quot;Alfa0 -- pi&quot; after pressing &lt;Show  trajectory&gt;: it is the direction of the guide&apos;s tangent at the initial point. The angle can also be entered in this field by hand. Entering the magnitude of the velocity in the field &lt;V0&gt; and pressing the button &quot;V0 -&gt; VX,VY  at  Alfa0=&quot;, we get the components of the velocity in the fields &lt;VX&gt; and &lt;VY&gt;. The direction of the guide is determined up to the opposite one, so the angle may differ from the needed one by 180 degrees; such an angle is corrected with the buttons &quot;Alfa0 + pi&quot; and &quot;Alfa0 -- pi&quot;, which add 180 degrees to it or subtract them from it without changing the velocity&apos;s components; these are then computed anew with the button &quot;V0 -&gt; VX,VY  at  Alfa0=&quot;. For example, Alfa0 = 30 and V0 = 10 give VX = 8.66 and VY = 5.</translation>
    </message>
    <message>
        <source>Направляющая, прямая или дуга, удерживает тело двусторонней связью. Жёсткость связи &lt;C1&gt; и коэффициент внутреннего трения связи &lt;Kj1&gt; - технические параметры, необходимые для вычисления реакции направляющей: тело слегка отклоняется от направляющей, и реакция пропорциональна этому отклонению, а колебания отклонения гасятся внутренним трением. Небольшую погрешность, которую вносит такой способ, можно оценить по энергии &lt;Ej1&gt;, рассеянной внутренним трением; чем она меньше по сравнению с кинетической энергией, тем ближе движение к движению по идеальной направляющей. Сила внутреннего трения Fj1=-Kj1*VR1, где VR1 - скорость деформации связи, то есть скорость отклонения тела от направляющей. Сопротивление среды учитывается силой Fj=-Kj*V, где V - скорость тела, а коэффициент Kj вводится в поле &lt;Kj&gt;; при Kj = 0 среда движению не сопротивляется. Слишком большая жёсткость требует малого шага интегрирования, иначе решение становится неустойчивым; слишком малая жёсткость приводит к заметному отклонению тела от направляющей.</source>
        <translation>The guide, straight or an arc, holds the body by a two-sided constraint. The stiffness of the constraint &lt;C1&gt; and the coefficient of the constraint&apos;s internal friction &lt;Kj1&gt; are technical parameters needed to compute the guide&apos;s reaction: the body deviates slightly from the guide, the reaction is proportional to this deviation, and the oscillations of the deviation are damped by the internal friction. The small error this method brings can be judged by the energy &lt;Ej1&gt; dissipated by the internal friction; the smaller it is compared with the kinetic energy, the closer the motion is to motion along an ideal guide. The force of internal friction is Fj1=-Kj1*VR1, where VR1 is the rate of deformation of the constraint, that is the speed of the body&apos;s deviation from the guide. The resistance of the medium is taken into account by the force Fj=-Kj*V, where V is the body&apos;s velocity and the coefficient Kj is entered in the field &lt;Kj&gt;; with Kj = 0 the medium does not resist the motion. Too great a stiffness needs a small integration step, otherwise the solution becomes unstable; too small a stiffness leads to a noticeable deviation of the body from the guide.</translation>
    </message>
    <message>
        <source>Уравнения движения интегрируются методом Рунге-Кутта с четырьмя коэффициентами и постоянным шагом. Траектория рисуется на правом рисунке в масштабе Mx, то есть Mx метров в сантиметре рисунка; начало координат находится в точке пересечения тёмных осей, тело 2 изображается окружностью ниже него. На осциллограмме (нижний рисунок) показываются величины, отмеченные галочками, в масштабе M единиц величины в сантиметре, с развёрткой по времени в масштабе Mt секунд в сантиметре. Перед пуском кнопкой &lt;Показать  траекторию&gt; можно увидеть начальную и конечную точки, источники поля и направляющую, не начиная расчёта; если они выходят за рисунок, значение Mx следует увеличить. Под правым рисунком после каждого шага выводятся числа, а именно:</source>
        <translation>The equations of motion are integrated by the Runge-Kutta method with four coefficients and a constant step. The trajectory is drawn on the right picture at the scale Mx, that is Mx metres per centimetre of the picture; the origin is at the crossing of the dark axes, body 2 is drawn as a circle below it. The oscillogram (the lower picture) shows the quantities that are checked, at the scale of M units of the quantity per centimetre, swept in time at the scale of Mt seconds per centimetre. Before a run the button &lt;Show  trajectory&gt; shows the initial and the end points, the field sources and the guide without starting the calculation; if they go beyond the picture, Mx should be increased. Below the right picture numbers are shown after each step, namely:</translation>
    </message>
    <message>
        <source>X, Y, Z - координаты тела 1, м;<byte value="xd"/>
VX, VY, VZ - составляющие скорости тела 1, м/с;<byte value="xd"/>
FX, FY, FZ - составляющие силы поля, действующей на тело 1, н;<byte value="xd"/>
RX, RY - составляющие реакции направляющей, н;<byte value="xd"/>
Fm - сила притяжения масс, для поля &quot;))var2-&quot; Fm=66.7*10^-12*m1*m2/R/R, н;<byte value="xd"/>
Fq - сила взаимодействия зарядов, для поля &quot;))var2-&quot; Fq=9*10^9*q1*q2/R/R, н;<byte value="xd"/>
Ej1 - энергия, рассеянная внутренним трением связи, дж;<byte value="xd"/>
Ec1 - энергия упругой деформации связи, дж;<byte value="xd"/>
Ev - кинетическая энергия тела 1, дж;<byte value="xd"/>
Em - потенциальная энергия тела 1 в поле масс, дж;<byte value="xd"/>
Eq - потенциальная энергия тела 1 в поле зарядов, дж;<byte value="xd"/>
Ej - энергия, рассеянная сопротивлением среды, дж;<byte value="xd"/>
E0 - полная энергия тела 1 перед пуском, дж; E - полная энергия, запасённая и рассеянная, Ev+Em+Eq+Ec1+Ej1+Ej, дж: при точном решении она остаётся равной E0 и поэтому служит проверкой точности расчёта.</source>
        <translation>X, Y, Z - the coordinates of body 1, m;<byte value="xd"/>
VX, VY, VZ - the components of the velocity of body 1, m/s;<byte value="xd"/>
FX, FY, FZ - the components of the field&apos;s force acting on body 1, N;<byte value="xd"/>
RX, RY - the components of the guide&apos;s reaction, N;<byte value="xd"/>
Fm - the force of attraction of the masses, for the field &quot;))var2-&quot; Fm=66.7*10^-12*m1*m2/R/R, N;<byte value="xd"/>
Fq - the force of interaction of the charges, for the field &quot;))var2-&quot; Fq=9*10^9*q1*q2/R/R, N;<byte value="xd"/>
Ej1 - the energy dissipated by the internal friction of the constraint, J;<byte value="xd"/>
Ec1 - the energy of the elastic deformation of the constraint, J;<byte value="xd"/>
Ev - the kinetic energy of body 1, J;<byte value="xd"/>
Em - the potential energy of body 1 in the field of the masses, J;<byte value="xd"/>
Eq - the potential energy of body 1 in the field of the charges, J;<byte value="xd"/>
Ej - the energy dissipated by the resistance of the medium, J;<byte value="xd"/>
E0 - the total energy of body 1 before the run, J; E - the total energy, stored and dissipated, Ev+Em+Eq+Ec1+Ej1+Ej, J: with an exact solution it stays equal to E0 and so serves as a check of the calculation&apos;s accuracy.</translation>
    </message>
    <message>
        <source>Таблица результатов из 21 ячейки содержит в строках 1, 4 и 5 результаты для траекторий соответствующего вида. В столбце &lt;Time&gt; - время движения от начальной точки, которое фиксируется при достижении Xk, Yk или радиуса массы 2, как выбрано в рамке &lt;Time&gt;. В остальных шести столбцах - интегралы, накопленные от начала движения до того же момента; все они берутся по времени, кроме m*V, который берётся по пути. Результаты каждой траектории сохраняются, пока снова не будет рассчитана траектория того же вида, поэтому траектории между одними и теми же точками можно сравнивать: по принципам наименьшего действия у истинного, свободного движения соответствующий интеграл должен быть экстремальным. Например, для движения в поле тяготения между двумя точками можно сравнить время и интегралы для прямой, для дуги и для свободного полёта. Галочка на заголовке столбца выводит соответствующую величину на осциллограмму. Интегралы и их подынтегральные выражения:</source>
        <translation>The results table of 21 cells holds in rows 1, 4 and 5 the results for the trajectories of the corresponding kind. The column &lt;Time&gt; holds the time of motion from the initial point, which is fixed when Xk, Yk or the radius of mass 2 is reached, as chosen in the frame &lt;Time&gt;. The other six columns hold the integrals accumulated from the start of the motion up to the same moment; all of them are taken over time except m*V, which is taken over the path. The results of each trajectory are kept until a trajectory of the same kind is computed again, so trajectories between the same points can be compared: by the principles of least action the corresponding integral of the true, free motion must be extremal. For example, for motion in a gravity field between two points one can compare the time and the integrals for the straight line, for the arc and for free flight. The check mark on a column&apos;s heading puts the corresponding quantity on the oscillogram. The integrals and their integrands:</translation>
    </message>
    <message>
        <source>R*S - интеграл R*S (R*ds*dt);<byte value="xd"/>
R^2 - принцип наименьшего принуждения Гаусса в интегральной форме (R*R*dt/(2*m) );<byte value="xd"/>
m*V - принцип наименьшего действия Эйлера-Лагранжа (m*V*ds);<byte value="xd"/>
T-U - принцип наименьшего действия Гамильтона-Остроградского ( (T-U)*dt);<byte value="xd"/>
T - принцип наименьшего действия Эйлера-Лагранжа в одной из форм Лагранжа (T*dt);<byte value="xd"/>
T+U - интеграл (T+U) ( (T+U)*dt);<byte value="xd"/>
здесь m - масса тела 1, V - его скорость, R - реакция направляющей (при свободном движении она равна нулю), T - кинетическая энергия, U - потенциальная энергия, dt - шаг по времени, ds - путь, пройденный за шаг.</source>
        <translation>R*S - the integral R*S (R*ds*dt);<byte value="xd"/>
R^2 - Gauss&apos;s principle of least constraint in integral form (R*R*dt/(2*m) );<byte value="xd"/>
m*V - the Euler-Lagrange principle of least action (m*V*ds);<byte value="xd"/>
T-U - the Hamilton-Ostrogradsky principle of least action ( (T-U)*dt);<byte value="xd"/>
T - the Euler-Lagrange principle of least action in one of Lagrange&apos;s forms (T*dt);<byte value="xd"/>
T+U - the integral of (T+U) ( (T+U)*dt);<byte value="xd"/>
here m is the mass of body 1, V its velocity, R the guide&apos;s reaction (zero in free motion), T the kinetic energy, U the potential energy, dt the time step, ds the path covered in a step.</translation>
    </message>
    <message>
        <source>Потенциальная энергия U для сил тяготения и для кулоновских сил вычисляется по одной формуле:<byte value="xd"/>
 Eq = -Kq * q1 * q2 * (1 / R0 - 1 / R)<byte value="xd"/>
 Em = Gamma * m1 * m2 * (1 / R0 - 1 / R)</source>
        <translation>The potential energy U for the gravitational and for the Coulomb forces is computed by one formula:<byte value="xd"/>
 Eq = -Kq * q1 * q2 * (1 / R0 - 1 / R)<byte value="xd"/>
 Em = Gamma * m1 * m2 * (1 / R0 - 1 / R)</translation>
    </message>
    <message>
        <source>Здесь Kq = 9*10^9, Gamma = 66.7*10^-12, R - расстояние от центра массы 2, R0 - радиус нулевого уровня потенциальной энергии. По умолчанию R0 равен значению &lt;R2&gt;, например радиусу Земли, так что на поверхности тела 2 потенциальная энергия равна нулю. Для поля &quot;))var2-&quot; нулевой уровень можно перенести в бесконечность, выбрав его в рамке &lt;нулевой уровень для ))var2- &gt;; тогда потенциальная энергия притяжения везде отрицательна. При двух источниках поля R0 равен половине их начального расстояния и показывается в поле &lt;R0&gt; рамки &lt;второе поле от m3 и q3&gt;. Выбор нулевого уровня не меняет движения, а меняет только значения потенциальной энергии и интегралов, в которые она входит.</source>
        <translation>Here Kq = 9*10^9, Gamma = 66.7*10^-12, R is the distance from the centre of mass 2, R0 the radius of the zero level of the potential energy. By default R0 equals the value of &lt;R2&gt;, for example the Earth&apos;s radius, so that the potential energy is zero on the surface of body 2. For the field &quot;))var2-&quot; the zero level can be moved to infinity by choosing it in the frame &lt;zero level for ))var2- &gt;; then the potential energy of attraction is negative everywhere. With two field sources R0 is half their initial distance and is shown in the field &lt;R0&gt; of the frame &lt;second field of m3 and q3&gt;. The choice of the zero level does not change the motion, only the values of the potential energy and of the integrals it enters.</translation>
    </message>
    <message>
        <source>Расчёт начинается кнопкой &lt;Начать&gt;, останавливается кнопкой &lt;Остановить&gt; и продолжается с места остановки кнопкой &lt;Продолжить&gt;. Если отмечено &lt;до Xk, Yk, R2&gt;, расчёт идёт до выполнения условия, выбранного в рамке &lt;Time&gt;, иначе - до нажатия &lt;Остановить&gt;. Кнопка &lt;Сделать 1 шаг решения&gt; выполняет один шаг интегрирования, что удобно для разбора движения по шагам. Шаг интегрирования задаётся в поле &lt;шаг, с&gt;: чем он меньше, тем точнее решение, но тем медленнее идёт расчёт. Скорость расчёта зависит и от графики, которая выводится через каждые &lt;NC0&gt; шагов: при большом NC0 расчёт идёт быстрее, а траектория рисуется реже. Ход расчёта можно наблюдать на осциллограмме, отмечая нужные величины прямо во время расчёта. Во время расчёта все поля и кнопки окна доступны; отметки на заголовках столбцов и выбор в рамках действуют сразу, а введённые числа - при следующем пуске, кроме масштабов &lt;Mx, м/см&gt;, &lt;M, ед/см&gt; и &lt;Mt, с/см&gt;, которые читаются заново и кнопками &lt;Продолжить&gt; и &lt;Сделать 1 шаг решения&gt;. Кнопка &lt;Показать  траекторию&gt;, нажатая во время расчёта, читает заново координаты начальной и конечной точек, данные направляющей, R2 и масштабы, и расчёт продолжается уже с ними. Кнопка &lt;Очистить рисунки&gt; стирает оба рисунка, не прерывая расчёта, &lt;Выход&gt; завершает работу программы, &lt;About&gt; открывает это окно. Кнопка &lt;задача Фейнмана&gt; загружает данные задачи о полёте снаряда в поле тяготения Земли: снаряд, выпущенный с поверхности Земли со скоростью около 8 км/с, летит около одного часа и падает на Землю в заданной точке; траектории 1, 4 и 5 между теми же точками можно сравнить в таблице результатов.</source>
        <translation>The calculation is started with the button &lt;Start&gt;, stopped with the button &lt;Stop&gt; and continued from where it stopped with the button &lt;Continue&gt;. If &lt;to Xk, Yk, R2&gt; is checked, the calculation goes on until the condition chosen in the frame &lt;Time&gt; is met, otherwise until &lt;Stop&gt; is pressed. The button &lt;Make 1 solution step&gt; makes one integration step, which helps to follow the motion step by step. The integration step is given in the field &lt;step, s&gt;: the smaller it is, the more accurate the solution, but the slower the calculation. The speed of the calculation also depends on the graphics, which are drawn every &lt;NC0&gt; steps: with a large NC0 the calculation goes faster and the trajectory is drawn less often. The course of the calculation can be watched on the oscillogram, checking the wanted quantities during the calculation itself. During a calculation all fields and buttons of the window are available; the check marks on the column headings and the choices in the frames act at once, and entered numbers at the next run, except the scales &lt;Mx, m/cm&gt;, &lt;M, u/cm&gt; and &lt;Mt, s/cm&gt;, which are also read anew by the buttons &lt;Continue&gt; and &lt;Make 1 solution step&gt;. The button &lt;Show  trajectory&gt;, pressed during a calculation, reads anew the coordinates of the initial and end points, the guide&apos;s data, R2 and the scales, and the calculation goes on with them. The button &lt;Clear pictures&gt; erases both pictures without interrupting the calculation, &lt;Exit&gt; ends the program, &lt;About&gt; opens this window. The button &lt;Feynman&apos;s problem&gt; loads the data of the problem of a projectile&apos;s flight in the Earth&apos;s gravity field: a projectile fired from the Earth&apos;s surface at about 8 km/s flies for about an hour and falls to the Earth at the given point; trajectories 1, 4 and 5 between the same points can be compared in the results table.</translation>
    </message>
    <message>
        <source>Меню программы. В меню &quot;Файл&quot;: &quot;Открыть…&quot; (Ctrl+O), &quot;Сохранить&quot; (Ctrl+S) и &quot;Сохранить как…&quot; (Ctrl+Shift+S) читают и записывают файл эксперимента (.motus2) - все вводимые данные окна, по одному в строке; его можно открыть и двойным щелчком или командой motus2 ФАЙЛ. Ниже - пять последних файлов. Перед выходом и перед открытием другого файла программа спрашивает, сохранить ли изменения, - и для несохранённого эксперимента, если данные отличаются от исходных. &quot;Экспорт результатов (CSV)…&quot; записывает входные данные, показания и таблицу результатов с 17 значащими цифрами; у каждой строки таблицы свои входные данные - те, с которыми она рассчитана, а строки, рассчитанные при разных данных, отмечены в подсказке ячеек и в строке состояния. &quot;Запись хода расчёта (CSV)…&quot; записывает по строке на каждый выведенный шаг, начиная с начального состояния каждого пуска, с номером пуска и видом траектории. &quot;Сохранить рисунки (PNG)…&quot; сохраняет оба рисунка с подписями осей и легендой и всё окно, &quot;Копировать таблицу результатов&quot; помещает таблицу в буфер обмена. &quot;Сохранить как урок…&quot; записывает эксперимент для класса: открытый, он не даёт менять поля, кроме оставленных учителем открытыми, и может открыть окно &quot;Принципы&quot; на сохранённом сравнении; &quot;Разблокировать&quot; снимает блокировку.<byte value="xd"/>
В меню &quot;Расчёт&quot; - команды кнопок с клавишами: &lt;Начать&gt; F5, &lt;Продолжить&gt; F6, &lt;Сделать 1 шаг решения&gt; F7, &lt;Остановить&gt; Esc или F8, &lt;Показать  траекторию&gt; F9, &lt;Очистить рисунки&gt; Ctrl+L, &lt;About&gt; F1, &lt;Выход&gt; Ctrl+Q, а также &lt;задача Фейнмана&gt;. &quot;Пуск вдоль направляющей&quot; (Ctrl+G) направляет начальную скорость по касательной к направляющей в сторону конечной точки, сохраняя V0, чтобы контакт не отнимал энергию старта. &quot;Оценить точность…&quot; (Ctrl+T) рассчитывает эксперимент ещё три раза - с шагом Dt, Dt/2 и Dt/4 - и для каждого столбца таблицы результатов даёт порядок сходимости и погрешность, не меньшую настоящей, или пишет &quot;не сходится&quot;; значения даются и в конце шага, и на пересечении конечного условия; &quot;Подобрать шаг…&quot; уменьшает шаг, пока погрешность не станет не больше заданной, а &quot;Применить&quot; записывает его в &lt;шаг, с&gt;. Окно программы при этом не меняется. &quot;Сравнить принципы…&quot; (Ctrl+P) рассчитывает семейство дуг через те же начальную и конечную точки, прямую и свободный путь - при одинаковой энергии (принцип Мопертюи) или за одинаковое время (принцип Гамильтона) - и показывает интегралы с их погрешностями в таблице и на графике. &quot;Вариации истинного пути…&quot; варьирует сам свободный путь при закреплённых концах и показывает, минимум ли действие (до кинетического фокуса) или седло (после него). Справа в строке состояния - предупреждения о том, что портит сравнение: пуск не по направляющей, слишком крупный для контакта шаг, конечное условие далеко от конечной точки, нарушенный баланс энергии. &quot;Темп&quot; задаёт, сколько модельных секунд проходит за секунду: при медленном темпе строка состояния напоминает о нём при каждом пуске; результат от темпа не зависит.<byte value="xd"/>
В меню &quot;Вид&quot;: &quot;Масштаб&quot; увеличивает всё окно вместе с меню и диалогами до 200 %, предлагая только масштабы, при которых окно помещается на экране; &quot;Легенда осциллограммы&quot; показывает цвета отмеченных величин; &quot;Подобрать масштаб осциллограммы&quot; после расчёта выбирает M (и Mt, если расчёт ушёл за правый край) так, чтобы отмеченные величины поместились на осциллограмме. Если масштаб не позволяет вывести точку, сообщение показывается один раз за расчёт, а строка состояния говорит, какой масштаб изменить. Число, не помещающееся в поле, показывается округлённым (например 5,891E+10), целиком - когда поле получает фокус и в подсказке; в файлы и буфер обмена идёт полный текст. &quot;Язык&quot; выбирает язык окна и диалогов: &quot;Русский&quot;, &quot;English&quot; или &quot;Как в системе&quot;; выбор действует со следующего запуска.</source>
        <translation>The program&apos;s menus. In the menu &quot;File&quot;: &quot;Open…&quot; (Ctrl+O), &quot;Save&quot; (Ctrl+S) and &quot;Save as…&quot; (Ctrl+Shift+S) read and write the experiment file (.motus2) - all the inputs of the window, one per line; it can also be opened by a double click or by the command motus2 FILE. Below them are the five last files. Before quitting and before opening another file the program asks whether to save the changes, - also for an unsaved experiment if its data differ from the initial ones. &quot;Export results (CSV)…&quot; writes the inputs, the read-outs and the results table with 17 significant digits; each row of the table has its own inputs - those it was computed with, and rows computed with different data are marked in the cells&apos; tooltips and in the status bar. &quot;Record the run (CSV)…&quot; writes a row for every plotted step, starting with the initial state of every run, with the run&apos;s number and the trajectory kind. &quot;Save pictures (PNG)…&quot; saves both pictures with the axes&apos; captions and the legend and the whole window, &quot;Copy the results table&quot; puts the table on the clipboard. &quot;Save as lesson…&quot; writes the experiment for a class: opened, it lets no field be changed but those the teacher left open, and can open the window &quot;Principles&quot; on the saved comparison; &quot;Unlock&quot; lifts the lock.<byte value="xd"/>
In the menu &quot;Calculation&quot; - the buttons&apos; commands with keys: &lt;Start&gt; F5, &lt;Continue&gt; F6, &lt;Make 1 solution step&gt; F7, &lt;Stop&gt; Esc or F8, &lt;Show  trajectory&gt; F9, &lt;Clear pictures&gt; Ctrl+L, &lt;About&gt; F1, &lt;Exit&gt; Ctrl+Q, and also &lt;Feynman&apos;s problem&gt;. &quot;Launch along the guide&quot; (Ctrl+G) turns the initial velocity along the guide&apos;s tangent towards the end point, keeping V0, so that the contact takes no energy of the start. &quot;Estimate accuracy…&quot; (Ctrl+T) computes the experiment three more times - with the steps Dt, Dt/2 and Dt/4 - and for each column of the results table gives the order of convergence and an error no smaller than the true one, or writes &quot;does not converge&quot;; values are given both at the end of the step and at the crossing of the end condition; &quot;Choose step…&quot; reduces the step until the error is no greater than the given one, and &quot;Apply&quot; writes it into &lt;step, s&gt;. The program&apos;s window does not change meanwhile. &quot;Compare principles…&quot; (Ctrl+P) computes a family of arcs through the same start and end points, the straight guide and the free path - at the same energy (Maupertuis&apos; principle) or in the same time (Hamilton&apos;s principle) - and shows the integrals with their errors in a table and on a plot. &quot;Variations of the true path…&quot; varies the free path itself with its ends held and shows whether the action is a minimum (before the kinetic focus) or a saddle (after it). At the right of the status bar are warnings of what spoils the comparison: a launch not along the guide, a step too large for the contact, an end condition far from the end point, a broken energy balance. &quot;Pace&quot; sets how many model seconds pass per second: at a slow pace the status bar reminds of it at every run; the result does not depend on the pace.<byte value="xd"/>
In the menu &quot;View&quot;: &quot;Scale&quot; enlarges the whole window together with the menus and dialogs up to 200 %, offering only the scales at which the window fits on the screen; &quot;Oscillogram legend&quot; shows the colours of the checked quantities; &quot;Fit the oscillogram&apos;s scale&quot;, after a run, chooses M (and Mt, if the run went past the right edge) so that the checked quantities fit the oscillogram. If a scale cannot take a point, the message is shown once in a run, and the status bar says which scale to change. A number that does not fit in its field is shown rounded (for example 5.891E+10), whole when the field gets the focus and in the tooltip; files and the clipboard get the full text. &quot;Language&quot; chooses the language of the window and the dialogs: &quot;Русский&quot; (Russian), &quot;English&quot; or &quot;As the system&quot;; the choice takes effect at the next start.</translation>
    </message>
</context>
<context>
    <name>Inputs</name>
    <message>
        <source>m1, m2 * 10 ^, кг</source>
        <translation>m1, m2 * 10 ^, kg</translation>
    </message>
    <message>
        <source>q1, q2 * 10 ^, к</source>
        <translation>q1, q2 * 10 ^, C</translation>
    </message>
    <message>
        <source>VX, м/с</source>
        <translation>VX, m/s</translation>
    </message>
    <message>
        <source>VY, м/с</source>
        <translation>VY, m/s</translation>
    </message>
    <message>
        <source>R2 * 10 ^, м</source>
        <translation>R2 * 10 ^, m</translation>
    </message>
    <message>
        <source>Alfa0, градусы</source>
        <translation>Alfa0, degrees</translation>
    </message>
    <message>
        <source>Xn, м</source>
        <translation>Xn, m</translation>
    </message>
    <message>
        <source>Yn, м</source>
        <translation>Yn, m</translation>
    </message>
    <message>
        <source>Xк, м</source>
        <translation>Xk, m</translation>
    </message>
    <message>
        <source>Yк, м</source>
        <translation>Yk, m</translation>
    </message>
    <message>
        <source>Mx, м/см</source>
        <translation>Mx, m/cm</translation>
    </message>
    <message>
        <source>C1, н/м</source>
        <translation>C1, N/m</translation>
    </message>
    <message>
        <source>M, ед/см</source>
        <translation>M, u/cm</translation>
    </message>
    <message>
        <source>Kj1, н*с/м</source>
        <translation>Kj1, N*s/m</translation>
    </message>
    <message>
        <source>Kj, н*с/м</source>
        <translation>Kj, N*s/m</translation>
    </message>
    <message>
        <source>R4, м</source>
        <translation>R4, m</translation>
    </message>
    <message>
        <source>X4, м</source>
        <translation>X4, m</translation>
    </message>
    <message>
        <source>VZ5, м/с</source>
        <translation>VZ5, m/s</translation>
    </message>
    <message>
        <source>+ VZ5 только для свободного движения в поле ))var2-</source>
        <translation>+ VZ5 only for free motion in field ))var2-</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Степень</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>траектории</source>
        <translation>paths</translation>
    </message>
    <message>
        <source>нулевой уровень для ))var2-</source>
        <translation>zero level for ))var2-</translation>
    </message>
    <message>
        <source>VX3, м/c</source>
        <translation>VX3, m/s</translation>
    </message>
    <message>
        <source>VY3, м/c</source>
        <translation>VY3, m/s</translation>
    </message>
    <message>
        <source>шаг, с</source>
        <translation>step, s</translation>
    </message>
    <message>
        <source>Mt, с/см</source>
        <translation>Mt, s/cm</translation>
    </message>
    <message>
        <source>до Xk, Yk, R2</source>
        <translation>to Xk, Yk, R2</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>строки %1 получены при разных входных данных: </source>
        <translation>rows %1 were obtained with different inputs: </translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Свободное движение: направляющей нет, направление пуска не изменено</source>
        <translation>Free motion: there is no guide, the launch direction is unchanged</translation>
    </message>
    <message>
        <source>Пуск вдоль направляющей не выполнен</source>
        <translation>Launch along the guide not done</translation>
    </message>
    <message>
        <source>Пуск вдоль направляющей: Alfa0 = %1°, V0 = %2 м/с, VX = %3, VY = %4</source>
        <translation>Launch along the guide: Alfa0 = %1°, V0 = %2 m/s, VX = %3, VY = %4</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Введите правильно данные</source>
        <translation>Enter the data correctly</translation>
    </message>
    <message>
        <source>Ошибка решения уравнений</source>
        <translation>Error solving the equations</translation>
    </message>
    <message>
        <source>В плоском поле Yn должно быть выше -Rz</source>
        <translation>In a plane field Yn must be above -Rz</translation>
    </message>
    <message>
        <source>Xn должно быть всегда меньше Xk</source>
        <translation>Xn must always be less than Xk</translation>
    </message>
    <message>
        <source>Вариант плоского поля при Yn &lt;= -R2 не возможен</source>
        <translation>A plane field with Yn &lt;= -R2 is not possible</translation>
    </message>
    <message>
        <source>При наличии m3 предусмотрен только вариант движения  в поле ))var2-</source>
        <translation>With m3 present only motion  in the field ))var2- is provided</translation>
    </message>
    <message>
        <source>увеличьте R4</source>
        <translation>increase R4</translation>
    </message>
    <message>
        <source> X40 не должно быть точно равно (Xn4+Xk4)/2</source>
        <translation> X40 must not be exactly equal to (Xn4+Xk4)/2</translation>
    </message>
    <message>
        <source>Увеличьте масштаб изображения</source>
        <translation>Increase the scale of the picture</translation>
    </message>
    <message>
        <source>                Несовместимость параметров, что при<byte value="xd"/>
заданных масштабах не позволяет вывести их на зкран</source>
        <translation>                The parameters are incompatible: at the<byte value="xd"/>
given scales they cannot be shown on the screen</translation>
    </message>
</context>
<context>
    <name>OscillogramLegend</name>
    <message>
        <source> — цвет как у </source>
        <translation> — colour as of </translation>
    </message>
    <message>
        <source>Траектория; масштаб Mx = %1 м/см</source>
        <translation>Trajectory; scale Mx = %1 m/cm</translation>
    </message>
    <message>
        <source>1 — прямая</source>
        <translation>1 — straight guide</translation>
    </message>
    <message>
        <source>4 — дуга</source>
        <translation>4 — arc</translation>
    </message>
    <message>
        <source>5 — свободное движение</source>
        <translation>5 — free motion</translation>
    </message>
</context>
<context>
    <name>Principles</name>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>кг·м²/с</source>
        <translation>kg·m²/s</translation>
    </message>
    <message>
        <source>Дж·с</source>
        <translation>J·s</translation>
    </message>
    <message>
        <source>Н²·с/кг</source>
        <translation>N²·s/kg</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>неверные входные данные</source>
        <translation>wrong input data</translation>
    </message>
    <message>
        <source>прогон не дошёл до конечного условия</source>
        <translation>the run did not reach the end condition</translation>
    </message>
    <message>
        <source>свободный полёт не дошёл до конечного условия</source>
        <translation>the free flight did not reach the end condition</translation>
    </message>
    <message>
        <source>недостижимо</source>
        <translation>unreachable</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>отменено</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source> (не сходится)</source>
        <translation> (does not converge)</translation>
    </message>
    <message>
        <source>баланс энергии нарушен: расчёт разошёлся</source>
        <translation>energy balance broken: the calculation diverged</translation>
    </message>
    <message>
        <source>дуга X4 = %1</source>
        <translation>arc X4 = %1</translation>
    </message>
    <message>
        <source>прямая</source>
        <translation>straight guide</translation>
    </message>
    <message>
        <source>свободный полёт</source>
        <translation>free flight</translation>
    </message>
    <message>
        <source>Направляющая</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Шагов</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>Высота, м</source>
        <translation>Height, m</translation>
    </message>
    <message>
        <source>Motus2 — принципы</source>
        <translation>Motus2 — principles</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>X4 от, м</source>
        <translation>X4 from, m</translation>
    </message>
    <message>
        <source>до, м</source>
        <translation>to, m</translation>
    </message>
    <message>
        <source>дуг</source>
        <translation>arcs</translation>
    </message>
    <message>
        <source>допуск</source>
        <translation>tolerance</translation>
    </message>
    <message>
        <source>Единица</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>QtWindow</name>
    <message>
        <source>Темп</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>максимальный</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>%1 с/с (модельных секунд в секунду)</source>
        <translation>%1 s/s (model seconds per second)</translation>
    </message>
</context>
<context>
    <name>Quantities</name>
    <message>
        <source>Координата X</source>
        <translation>Coordinate X</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Координата Y</source>
        <translation>Coordinate Y</translation>
    </message>
    <message>
        <source>Координата Z</source>
        <translation>Coordinate Z</translation>
    </message>
    <message>
        <source>Скорость VX</source>
        <translation>Velocity VX</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>Скорость VY</source>
        <translation>Velocity VY</translation>
    </message>
    <message>
        <source>Скорость VZ</source>
        <translation>Velocity VZ</translation>
    </message>
    <message>
        <source>Сила поля FX</source>
        <translation>Field force FX</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Сила поля FY</source>
        <translation>Field force FY</translation>
    </message>
    <message>
        <source>Сила поля FZ</source>
        <translation>Field force FZ</translation>
    </message>
    <message>
        <source>Реакция направляющей RX</source>
        <translation>Guide reaction RX</translation>
    </message>
    <message>
        <source>Реакция направляющей RY</source>
        <translation>Guide reaction RY</translation>
    </message>
    <message>
        <source>Потери на сопротивление Kj1 (квадратичное) Ej1</source>
        <translation>Losses to the resistance Kj1 (quadratic) Ej1</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>Сила тяготения Fm</source>
        <translation>Gravitational force Fm</translation>
    </message>
    <message>
        <source>Электрическая сила Fq</source>
        <translation>Electric force Fq</translation>
    </message>
    <message>
        <source>Энергия пружины C1 Ec1</source>
        <translation>Energy of the spring C1 Ec1</translation>
    </message>
    <message>
        <source>Потенциальная энергия тяготения Em</source>
        <translation>Gravitational potential energy Em</translation>
    </message>
    <message>
        <source>Потенциальная энергия электрического поля Eq</source>
        <translation>Potential energy of the electric field Eq</translation>
    </message>
    <message>
        <source>Кинетическая энергия Ev</source>
        <translation>Kinetic energy Ev</translation>
    </message>
    <message>
        <source>Начальная полная энергия E0</source>
        <translation>Initial total energy E0</translation>
    </message>
    <message>
        <source>Потери на трение Kj Ej</source>
        <translation>Losses to friction Kj Ej</translation>
    </message>
    <message>
        <source>Полная энергия E</source>
        <translation>Total energy E</translation>
    </message>
    <message>
        <source>Время T</source>
        <translation>Time T</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Время движения</source>
        <translation>Time of motion</translation>
    </message>
    <message>
        <source>Интеграл R * S</source>
        <translation>Integral R * S</translation>
    </message>
    <message>
        <source>Н·м·с</source>
        <translation>N·m·s</translation>
    </message>
    <message>
        <source>Интеграл R^2</source>
        <translation>Integral R^2</translation>
    </message>
    <message>
        <source>Н²·с/кг</source>
        <translation>N²·s/kg</translation>
    </message>
    <message>
        <source>Интеграл m * V</source>
        <translation>Integral m * V</translation>
    </message>
    <message>
        <source>кг·м²/с</source>
        <translation>kg·m²/s</translation>
    </message>
    <message>
        <source>Интеграл T -- U</source>
        <translation>Integral T -- U</translation>
    </message>
    <message>
        <source>Дж·с</source>
        <translation>J·s</translation>
    </message>
    <message>
        <source>Интеграл T</source>
        <translation>Integral T</translation>
    </message>
    <message>
        <source>Интеграл T + U</source>
        <translation>Integral T + U</translation>
    </message>
    <message>
        <source> по траектории 1 (прямая)</source>
        <translation> on trajectory 1 (straight)</translation>
    </message>
    <message>
        <source> по траектории 4 (дуга)</source>
        <translation> on trajectory 4 (arc)</translation>
    </message>
    <message>
        <source> по траектории 5 (свободное)</source>
        <translation> on trajectory 5 (free)</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message>
        <source>Готово</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Расчёт: %1, T = %2</source>
        <translation>Running: %1, T = %2</translation>
    </message>
    <message>
        <source>, шагов в секунду: %1</source>
        <translation>, steps per second: %1</translation>
    </message>
    <message>
        <source>Остановлено при T = %1</source>
        <translation>Stopped at T = %1</translation>
    </message>
    <message>
        <source>Завершено по условию %1 при T = %2</source>
        <translation>Finished on condition %1 at T = %2</translation>
    </message>
    <message>
        <source>; темп: %1 с/с (Расчёт → Темп)</source>
        <translation>; pace: %1 s/s (Calculation → Pace)</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>Scale</name>
    <message>
        <source>Масштаб осциллограммы не подобран: сначала пустите тело с отмеченными величинами</source>
        <translation>The oscillogram&apos;s scale was not fitted: first run the body with the quantities checked</translation>
    </message>
    <message>
        <source>Масштаб осциллограммы не подобран: величины не конечны</source>
        <translation>The oscillogram&apos;s scale was not fitted: the quantities are not finite</translation>
    </message>
    <message>
        <source>Масштаб осциллограммы: M = %1 ед/см, Mt = %2 с/см</source>
        <translation>Oscillogram scale: M = %1 u/cm, Mt = %2 s/cm</translation>
    </message>
</context>
<context>
    <name>Variations</name>
    <message>
        <source>Введите правильно данные</source>
        <translation>Enter the data correctly</translation>
    </message>
    <message>
        <source>Варьируется свободный путь: выберите траекторию «5-свободное»</source>
        <translation>The free path is what is varied: select the trajectory &quot;5-free&quot;</translation>
    </message>
    <message>
        <source>Среда тормозит тело (Kj ≠ 0): движение не консервативно, ни один принцип в этой форме не применим</source>
        <translation>The medium brakes the body (Kj ≠ 0): the motion is not conservative, neither principle applies in this form</translation>
    </message>
    <message>
        <source>Вариации строятся для движения в плоскости: снимите «+ VZ5»</source>
        <translation>The variations are of motion in the plane: untick &quot;+ VZ5&quot;</translation>
    </message>
    <message>
        <source>Свободный путь не доходит до конечного условия</source>
        <translation>The free path does not reach the end condition</translation>
    </message>
    <message>
        <source>Свободный путь проходит через источник</source>
        <translation>The free path passes through a source</translation>
    </message>
    <message>
        <source>Пробный путь прошёл бы через источник: уменьшите наибольшее ε</source>
        <translation>A trial path would pass through a source: reduce the largest ε</translation>
    </message>
    <message>
        <source>второй источник движется: энергия не сохраняется</source>
        <translation>the second source moves: the energy is not conserved</translation>
    </message>
    <message>
        <source>Тело на пути останавливается: нормаль к пути там не определена</source>
        <translation>The body stops on its way: the path has no normal there</translation>
    </message>
</context>
<context>
    <name>Warnings</name>
    <message>
        <source>Пуск по направляющей, но от конечной точки: тело пойдёт по ней в другую сторону; «Расчёт» → «Пуск вдоль направляющей» направит скорость к конечной точке</source>
        <translation>Launch along the guide but away from the end point: the body will go along it the other way; &quot;Calculation&quot; → &quot;Launch along the guide&quot; turns the velocity towards the end point</translation>
    </message>
    <message>
        <source>(ω = √(C1/m1) = %1 рад/с)</source>
        <translation>(ω = √(C1/m1) = %1 rad/s)</translation>
    </message>
    <message>
        <source>Контакт с направляющей неустойчив: %1 больше 2√2 = %2 %3, расчёт разойдётся; шаг должен быть меньше %4 с</source>
        <translation>The contact with the guide is unstable: %1 exceeds 2√2 = %2 %3, the calculation will diverge; the step must be less than %4 s</translation>
    </message>
    <message>
        <source>Колебания контакта не разрешены шагом: %1 больше %2 %3; когда контакт колеблется (пуск не по касательной), R^2 и баланс энергии неточны; для них шаг — не больше %4 с</source>
        <translation>The step does not resolve the contact&apos;s oscillations: %1 exceeds %2 %3; when the contact oscillates (a launch off the tangent), R^2 and the energy balance are inaccurate; for them the step is at most %4 s</translation>
    </message>
    <message>
        <source>Условие %1 выполнено в точке (%2; %3) м, в %4 м от конечной (Xk; Yk): тело не дошло до конечной точки, и строка %5 таблицы — не путь до неё</source>
        <translation>The condition %1 was met at the point (%2; %3) m, %4 m from the end point (Xk; Yk): the body did not reach the end point, and row %5 of the table is not the path to it</translation>
    </message>
    <message>
        <source>Баланс энергии нарушен: |E − E0| = %1 % от |E0| при T = %2 с; результатам этого расчёта верить нельзя</source>
        <translation>The energy balance is broken: |E − E0| = %1 % of |E0| at T = %2 s; the results of this calculation cannot be trusted</translation>
    </message>
    <message>
        <source>Пуск под углом %1° к направляющей, от конечной точки: %2 % кинетической энергии старта уходит в контакт (C1, Kj1), и строки таблицы сравнивают пути разной энергии; «Расчёт» → «Пуск вдоль направляющей» направит скорость по касательной</source>
        <translation>Launch at %1° to the guide, away from the end point: %2 % of the start&apos;s kinetic energy goes into the contact (C1, Kj1), and the table&apos;s rows compare paths of different energy; &quot;Calculation&quot; → &quot;Launch along the guide&quot; turns the velocity along the tangent</translation>
    </message>
    <message>
        <source>Пуск под углом %1° к направляющей: %2 % кинетической энергии старта уходит в контакт (C1, Kj1), и строки таблицы сравнивают пути разной энергии; «Расчёт» → «Пуск вдоль направляющей» направит скорость по касательной</source>
        <translation>Launch at %1° to the guide: %2 % of the start&apos;s kinetic energy goes into the contact (C1, Kj1), and the table&apos;s rows compare paths of different energy; &quot;Calculation&quot; → &quot;Launch along the guide&quot; turns the velocity along the tangent</translation>
    </message>
    <message>
        <source>Траектория не помещается в рисунок: увеличьте «Mx, м/см»</source>
        <translation>The trajectory does not fit the picture: increase «Mx, m/cm»</translation>
    </message>
    <message>
        <source>Осциллограмма не помещается в рисунок: увеличьте «M, ед/см» или «Mt, с/см» (Вид → Подобрать масштаб осциллограммы)</source>
        <translation>The oscillogram does not fit the picture: increase «M, u/cm» or «Mt, s/cm» (View → Fit the oscillogram&apos;s scale)</translation>
    </message>
    <message>
        <source>Колебания контакта не разрешены шагом: %1 больше %2 %3; пуск по касательной их почти не возбуждает, но если контакт колеблется, R^2 и баланс энергии неточны; для них шаг — не больше %4 с</source>
        <translation>The step does not resolve the contact&apos;s oscillations: %1 exceeds %2 %3; a launch along the tangent hardly excites them, but if the contact oscillates, R^2 and the energy balance are inaccurate; for them the step is at most %4 s</translation>
    </message>
</context>
<context>
    <name>motus::qt::Form1</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Расчёт</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>Оценить точность…</source>
        <translation>Estimate accuracy…</translation>
    </message>
    <message>
        <source>Пуск вдоль направляющей</source>
        <translation>Launch along the guide</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Язык окна сменится при следующем запуске</source>
        <translation>The window&apos;s language changes at the next start</translation>
    </message>
    <message>
        <source>Окно в этом масштабе не помещается на экране</source>
        <translation>At this scale the window does not fit on the screen</translation>
    </message>
</context>
<context>
    <name>motus::qt::PrinciplesWindow</name>
    <message>
        <source>Сравнить принципы…</source>
        <translation>Compare principles…</translation>
    </message>
    <message>
        <source>время пути</source>
        <translation>travel time</translation>
    </message>
    <message>
        <source>∫m V ds</source>
        <translation>∫m V ds</translation>
    </message>
    <message>
        <source>∫(T − U) dt</source>
        <translation>∫(T − U) dt</translation>
    </message>
    <message>
        <source>∫T dt</source>
        <translation>∫T dt</translation>
    </message>
    <message>
        <source>∫(T + U) dt</source>
        <translation>∫(T + U) dt</translation>
    </message>
    <message>
        <source>∫R² dt</source>
        <translation>∫R² dt</translation>
    </message>
    <message>
        <source>начальная скорость</source>
        <translation>start speed</translation>
    </message>
    <message>
        <source>дуга, X4 = %1</source>
        <translation>arc, X4 = %1</translation>
    </message>
    <message>
        <source>прямая</source>
        <translation>straight guide</translation>
    </message>
    <message>
        <source>свободный полёт</source>
        <translation>free flight</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>наибольшая высота над поверхностью источника 2, км</source>
        <translation>highest point above the surface of source 2, km</translation>
    </message>
    <message>
        <source>дуги (с погрешностью)</source>
        <translation>arcs (with their errors)</translation>
    </message>
    <message>
        <source>; прямая: %1</source>
        <translation>; straight guide: %1</translation>
    </message>
    <message>
        <source>Принципы</source>
        <translation>Principles</translation>
    </message>
    <message>
        <source>одинаковая энергия (Мопертюи)</source>
        <translation>same energy (Maupertuis)</translation>
    </message>
    <message>
        <source>одинаковое время (Гамильтон)</source>
        <translation>same time (Hamilton)</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>по наибольшей высоте</source>
        <translation>by the highest point</translation>
    </message>
    <message>
        <source>CSV…</source>
        <translation>CSV…</translation>
    </message>
    <message>
        <source>PNG…</source>
        <translation>PNG…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>сравнение</source>
        <translation>comparison</translation>
    </message>
    <message>
        <source>X4 дуг от, м</source>
        <translation>X4 of the arcs from, m</translation>
    </message>
    <message>
        <source>до, м</source>
        <translation>to, m</translation>
    </message>
    <message>
        <source>дуг</source>
        <translation>arcs</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>tolerance</translation>
    </message>
    <message>
        <source>величина</source>
        <translation>quantity</translation>
    </message>
    <message>
        <source>Гамильтон: при одинаковом времени пути действительное движение даёт стационарное (здесь наименьшее) значение ∫(T − U) dt</source>
        <translation>Hamilton: at the same travel time the actual motion gives a stationary (here the least) value of ∫(T − U) dt</translation>
    </message>
    <message>
        <source>Мопертюи: при одинаковой энергии действительное движение даёт стационарное значение ∫m V ds (укороченное действие; для долгого полёта — седло, а не минимум)</source>
        <translation>Maupertuis: at the same energy the actual motion gives a stationary value of ∫m V ds (the abbreviated action; for a long flight a saddle, not a minimum)</translation>
    </message>
    <message>
        <source>высота, м</source>
        <translation>height, m</translation>
    </message>
    <message>
        <source>X4 дуг: «от» и «до» должны быть числами в метрах.</source>
        <translation>X4 of the arcs: “from” and “to” must be numbers in metres.</translation>
    </message>
    <message>
        <source>Идёт расчёт семейства…</source>
        <translation>Computing the family…</translation>
    </message>
    <message>
        <source>Отмена…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>Расчёт отменён.</source>
        <translation>Computation cancelled.</translation>
    </message>
    <message>
        <source>Готово; направляющих с ошибкой: %1 (подробности в подсказке строки).</source>
        <translation>Done; guides with an error: %1 (details in the row’s tooltip).</translation>
    </message>
    <message>
        <source>Готово.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>недостижимо</source>
        <translation>unreachable</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>отменено</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>Таблица записана: %1</source>
        <translation>Table written: %1</translation>
    </message>
    <message>
        <source>Рисунок записан: %1</source>
        <translation>Picture written: %1</translation>
    </message>
    <message>
        <source>CSV, точка с запятой и десятичная запятая (*.csv)</source>
        <translation>CSV, semicolon and decimal comma (*.csv)</translation>
    </message>
    <message>
        <source>CSV, запятая и десятичная точка (*.csv)</source>
        <translation>CSV, comma and decimal point (*.csv)</translation>
    </message>
    <message>
        <source>Записать таблицу</source>
        <translation>Write the table</translation>
    </message>
    <message>
        <source>Записать рисунок</source>
        <translation>Write the picture</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>абсцисса центра дуги X4, км</source>
        <translation>abscissa of the arc&apos;s centre X4, km</translation>
    </message>
    <message>
        <source>свободный путь: мимо конечной точки на %1 км</source>
        <translation>free path: misses the end point by %1 km</translation>
    </message>
    <message>
        <source>дуги (погрешность меньше точки)</source>
        <translation>arcs (error smaller than a pixel)</translation>
    </message>
    <message>
        <source>по X4 (центр дуги)</source>
        <translation>by X4 (arc&apos;s centre)</translation>
    </message>
    <message>
        <source>относительно свободного пути</source>
        <translation>relative to the free path</translation>
    </message>
    <message>
        <source>(значение − значение свободного пути) / значение свободного пути: разница в 1E-4 занимает весь рисунок</source>
        <translation>(value − the free path&apos;s value) / the free path&apos;s value: a difference of 1E-4 fills the whole plot</translation>
    </message>
    <message>
        <source>Свободный путь кончается в %1 км от конечной точки (Xk; Yk), дальше %2 % расстояния от начальной: VX, VY не ведут в конечную точку, и сравнение с дугами не честно. Измените VX, VY (или Xk, Yk), чтобы свободный путь пришёл в конечную точку.</source>
        <translation>The free path ends %1 km from the end point (Xk; Yk), beyond %2 % of its distance from the start: VX, VY do not lead to the end point, and the comparison with the arcs is not fair. Change VX, VY (or Xk, Yk) so that the free path reaches the end point.</translation>
    </message>
    <message>
        <source> — мимо конечной точки</source>
        <translation> — misses the end point</translation>
    </message>
    <message>
        <source>Свободный путь кончается в %1 км от конечной точки (Xk; Yk): VX, VY не ведут в конечную точку</source>
        <translation>The free path ends %1 km from the end point (Xk; Yk): VX, VY do not lead to the end point</translation>
    </message>
    <message>
        <source>Сохранить слайд…</source>
        <translation>Save slide…</translation>
    </message>
    <message>
        <source>Один рисунок PNG 1920×1080 для проектора: сравнение, допуск, график и таблица</source>
        <translation>One 1920×1080 PNG picture for a projector: the comparison, the tolerance, the plot and the table</translation>
    </message>
    <message>
        <source>Гамильтон: одинаковое время пути</source>
        <translation>Hamilton: the same travel time</translation>
    </message>
    <message>
        <source>Мопертюи: одинаковая энергия</source>
        <translation>Maupertuis: the same energy</translation>
    </message>
    <message>
        <source>погрешность %1; дуг: %2, X4 от %3 до %4 км</source>
        <translation>tolerance %1; arcs: %2, X4 from %3 to %4 km</translation>
    </message>
    <message>
        <source>направляющая</source>
        <translation>guide</translation>
    </message>
    <message>
        <source>Сохранить слайд</source>
        <translation>Save slide</translation>
    </message>
    <message>
        <source>(%1 − свободного пути) / свободного пути, логарифмическая шкала</source>
        <translation>(%1 − free path&apos;s) / free path&apos;s, logarithmic scale</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
</context>
<context>
    <name>motus::qt::VariationsWindow</name>
    <message>
        <source>Вариации истинного пути…</source>
        <translation>Variations of the true path…</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>Вариации истинного пути</source>
        <translation>Variations of the true path</translation>
    </message>
    <message>
        <source>1 % расстояния</source>
        <translation>1 % of the distance</translation>
    </message>
    <message>
        <source>Вычислить</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>S(ε) − S(0), Гамильтон</source>
        <translation>S(ε) − S(0), Hamilton</translation>
    </message>
    <message>
        <source>W(ε) − W(0), Мопертюи</source>
        <translation>W(ε) − W(0), Maupertuis</translation>
    </message>
    <message>
        <source>фокус: det ∂x/∂v₀ и разброс по нормали</source>
        <translation>focus: det ∂x/∂v₀ and the normal spread</translation>
    </message>
    <message>
        <source>пробный путь над истинным</source>
        <translation>trial path over the true one</translation>
    </message>
    <message>
        <source>δS/δε, норм., Дж·с/м</source>
        <translation>δS/δε, normal, J·s/m</translation>
    </message>
    <message>
        <source>δ²S, норм., Дж·с/м²</source>
        <translation>δ²S, normal, J·s/m²</translation>
    </message>
    <message>
        <source>δ²S, кас., Дж·с/м²</source>
        <translation>δ²S, tangent, J·s/m²</translation>
    </message>
    <message>
        <source>δ²W, норм., Дж·с/м²</source>
        <translation>δ²W, normal, J·s/m²</translation>
    </message>
    <message>
        <source>CSV…</source>
        <translation>CSV…</translation>
    </message>
    <message>
        <source>PNG…</source>
        <translation>PNG…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>мод</source>
        <translation>modes</translation>
    </message>
    <message>
        <source>наибольшее |ε|, м</source>
        <translation>largest |ε|, m</translation>
    </message>
    <message>
        <source>график</source>
        <translation>plot</translation>
    </message>
    <message>
        <source>пробная мода</source>
        <translation>trial mode</translation>
    </message>
    <message>
        <source>CSV, точка с запятой и десятичная запятая (*.csv)</source>
        <translation>CSV, semicolon and decimal comma (*.csv)</translation>
    </message>
    <message>
        <source>CSV, запятая и десятичная точка (*.csv)</source>
        <translation>CSV, comma and decimal point (*.csv)</translation>
    </message>
    <message>
        <source>Записать таблицу</source>
        <translation>Write the table</translation>
    </message>
    <message>
        <source>Записать рисунок</source>
        <translation>Write the picture</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Наибольшее |ε| — положительное число в метрах (пусто: 1 % расстояния от начала до конца).</source>
        <translation>The largest |ε| is a positive number in metres (empty: 1 % of the start–end distance).</translation>
    </message>
    <message>
        <source>Идёт расчёт вариаций…</source>
        <translation>Computing the variations…</translation>
    </message>
    <message>
        <source>Отмена…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>Расчёт отменён.</source>
        <translation>Computation cancelled.</translation>
    </message>
    <message>
        <source>Готово.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>Готово; шаг не достиг заданной погрешности.</source>
        <translation>Done; the step did not reach the tolerance.</translation>
    </message>
    <message>
        <source>не найден</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>τ &lt; t*: истинный путь — минимум</source>
        <translation>τ &lt; t*: the true path is a minimum</translation>
    </message>
    <message>
        <source>τ &gt; t*: седло — мода %1 уменьшает действие</source>
        <translation>τ &gt; t*: a saddle — mode %1 lowers the action</translation>
    </message>
    <message>
        <source>τ &gt; t*: седло</source>
        <translation>τ &gt; t*: a saddle</translation>
    </message>
    <message>
        <source> (знаки показанных мод с этим не согласны)</source>
        <translation> (the signs of the modes shown disagree with this)</translation>
    </message>
    <message>
        <source>%1: фокус t = %2 с; %3</source>
        <translation>%1: focus t = %2 s; %3</translation>
    </message>
    <message>
        <source>τ = %1 с, путь %2 м, E = %3 Дж</source>
        <translation>τ = %1 s, path %2 m, E = %3 J</translation>
    </message>
    <message>
        <source>Гамильтон (одинаковое время)</source>
        <translation>Hamilton (same time)</translation>
    </message>
    <message>
        <source>Мопертюи (одинаковая энергия)</source>
        <translation>Maupertuis (same energy)</translation>
    </message>
    <message>
        <source>n = %1, %2</source>
        <translation>n = %1, %2</translation>
    </message>
    <message>
        <source>нормаль</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>касательная</source>
        <translation>tangent</translation>
    </message>
    <message>
        <source>ε, м</source>
        <translation>ε, m</translation>
    </message>
    <message>
        <source>S(ε) − S(0), Дж·с</source>
        <translation>S(ε) − S(0), J·s</translation>
    </message>
    <message>
        <source>W(ε) − W(0), Дж·с</source>
        <translation>W(ε) − W(0), J·s</translation>
    </message>
    <message>
        <source>det ∂x/∂v₀ (Гамильтон)</source>
        <translation>det ∂x/∂v₀ (Hamilton)</translation>
    </message>
    <message>
        <source>разброс по нормали (Мопертюи)</source>
        <translation>normal spread (Maupertuis)</translation>
    </message>
    <message>
        <source>t, с</source>
        <translation>t, s</translation>
    </message>
    <message>
        <source>показатель, доля наибольшего</source>
        <translation>indicator, share of its largest</translation>
    </message>
    <message>
        <source>истинный путь</source>
        <translation>true path</translation>
    </message>
    <message>
        <source>пробный путь, n = %1, ε = %2 м</source>
        <translation>trial path, n = %1, ε = %2 m</translation>
    </message>
    <message>
        <source>x, м</source>
        <translation>x, m</translation>
    </message>
    <message>
        <source>y, м</source>
        <translation>y, m</translation>
    </message>
    <message>
        <source>Таблица записана: %1</source>
        <translation>Table written: %1</translation>
    </message>
    <message>
        <source>Рисунок записан: %1</source>
        <translation>Picture written: %1</translation>
    </message>
</context>
</TS>
