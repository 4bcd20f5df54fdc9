/*
 * Ties three clickable labels to an element's font fields and to the workspace's CurrentFont,
 * which the font dialog starts from and updates. Opening an element sets both CurrentFont and the
 * labels; a confirmed choice replaces CurrentFont and rewrites the labels from it. Storing reads
 * the label texts, not CurrentFont, so the labels must be up to date before ComposeFontFields
 * runs.
 */
#include "dialogs/common/fontlabels.h"

#include "dialogs/common/dialoghelpers.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/fontdisplay.h"
#include "rendering/textrendering.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/document/records.h"
#include "workspace/document/textformats.h"
#include "workspace/workspace.h"

#include <QEvent>
#include <QLabel>

namespace stelvane {

FontLabels MakeFontLabels(const InterfaceLanguage& language, QWidget* parent, std::function<void()> clicked) {
    FontLabels labels{
        Named(new QLabel(fromCp1252(language.text(Text::FontLabel)), parent), "fontLabel"),
        Named(new QLabel(fromCp1252(language.text(Text::StyleLabel)), parent), "styleLabel"),
        Named(new QLabel(fromCp1252(language.text(Text::SizeLabel)), parent), "sizeLabel")};
    for (QLabel* label : {labels.font, labels.style, labels.size}) {
        label->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the mouse press is caught as an event on the label.
        new EventHook(label, QEvent::MouseButtonPress, clicked);
    }
    return labels;
}

void ShowElementFont(Workspace& ws, const FontLabels& labels, const ElementRecord& r) {
    // A stored size of 0 or less borrows the size of the previous CurrentFont: with 12 there, the
    // font becomes 12 points while the size label still shows the stored 0.
    ws.dialogs.CurrentFont = ElementFont(
        ws.language, r.FontName, r.FontSize > 0 ? r.FontSize : ws.dialogs.CurrentFont.pointSize(), r.FontStyle);
    labels.font->setText(fromCp1252(r.FontName));
    labels.style->setText(fromCp1252(r.FontStyle));
    labels.size->setText(QString::number(r.FontSize));
}

bool ChooseLabelFont(Workspace& ws, const FontLabels& labels) {
    const std::optional<QFont> font = ws.prompts.chooseFont(ws.dialogs.CurrentFont);
    if (!font) return false;
    ws.dialogs.CurrentFont = *font;
    // The order here is font, size, style, whereas FontLabels holds font, style, size. All three
    // are labels, so a swap would still compile.
    ShowFontLabels(ws, *labels.font, *labels.size, *labels.style);
    return true;
}

void ComposeFontFields(const FontLabels& labels, ElementRecord& r) {
    const std::string size = toCp1252(labels.size->text());
    // Parsed before any field is written, so a size that does not convert leaves the record's name
    // and style untouched too.
    const int points = ParseWholeNumber(size);
    r.FontName = toCp1252(labels.font->text());
    r.FontStyle = toCp1252(labels.style->text());
    r.FontSize = points;
}

} // namespace stelvane
