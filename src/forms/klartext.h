#pragma once
// Texts from files, drawings and folders in tooltips. Qt shows a tooltip that
// looks like HTML as rich text and loads what its tags name: an <img> naming a
// device reads without end, a pipe waits for ever. Labels showing such texts
// take Qt::PlainText; tooltips have no text format and go through this.

#include <QString>
#include <QTextDocument>

namespace forms {

// A tooltip that shows `text` as it is written.
inline QString klartext_hinweis(const QString& text)
{
    // What Qt does not take for HTML it shows as it is already.
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace forms
