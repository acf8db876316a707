/*
 * Sends text to the standard streams as UTF-8 and turns the program's progress and message windows
 * into lines on standard error, which leaves standard output to the results.
 */
#include "app/cli/console.h"

namespace ardeva::cli {

void write(FILE* to, const QString& text) {
  QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, size_t(utf8.size()), to);
}

void LineProgress::setPosition(int position) {
  write(stderr, QStringLiteral("%1 %2/%3\n").arg(description_).arg(position).arg(maximum_));
}

int LineMessages::show(const QString& title, const QString& text, MessageKind, int buttons) {
  write(stderr, title + QStringLiteral(": ") +
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u'\n');
  // With no Ok button to press, the answer is Nu.
  return buttons & button::Ok ? answer::Ok : answer::Nu;
}

}  // namespace ardeva::cli
