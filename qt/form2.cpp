/*
 * Builds the help window at its design size in pixels, notes where its field and button lie, and
 * derives scaled sizes from those notes. The constructor ends in setScale, the same path a later
 * change of scale takes. A click on the button calls QWidget::close, so it reaches closeEvent just
 * as the window frame does, and the onClose callback runs there before the close is accepted.
 */
#include "form2.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QMimeData>
#include <QPushButton>

#include "form1_layout.h"
#include "view_scale.h"
#include "window_style.h"
#include "program/help_text.h"

namespace motus::qt {

HelpText::HelpText(QWidget* parent) : QPlainTextEdit(parent) {}

bool HelpText::canInsertFromMimeData(const QMimeData* source) const {
    return !isReadOnly() && source && source->hasText();
}

void HelpText::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) return;
    const QString text = source->text();
    if (text.isEmpty()) return;
    // textCursor hands out a copy, so the edited cursor has to be set back.
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

Form2::Form2(int percent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Motus2"));

    text_ = new HelpText(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(0, 0, twipsToPixels(8475), twipsToPixels(2895));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text's lines end in CR LF; the field keeps one break per line.
    const std::string help = helpText();
    text_->setPlainText(QString::fromUtf8(help.data(), static_cast<qsizetype>(help.size()))
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    close_ = new QPushButton(QCoreApplication::translate("Form2", "Закрыть"), this);
    close_->setObjectName(QStringLiteral("Command1"));
    close_->setGeometry(twipsToPixels(7200), twipsToPixels(3150), twipsToPixels(1215), twipsToPixels(300));
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // These rectangles stay unscaled and must be filled before setScale, which starts from them
    // each time, so that rounding does not add up over repeated changes.
    designed_ = {{text_, text_->geometry()}, {close_, close_->geometry()}};
    setScale(percent);
}

void Form2::setScale(int percent) {
    setFont(scaledFont(windowFont(), percent));
    setFixedSize(scaledRect(QRect(0, 0, twipsToPixels(8520), twipsToPixels(3495)), percent).size());
    for (const auto& [w, r] : designed_) w->setGeometry(scaledRect(r, percent));
}

void Form2::closeEvent(QCloseEvent* event) {
    // An empty std::function throws when called, hence the test.
    if (onClose) onClose();
    event->accept();
}

}  // namespace motus::qt
