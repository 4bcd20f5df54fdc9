/*
 * Loads a text file into a rich edit. The file's bytes, not its extension, decide the way: rich
 * text is read into paragraphs of runs and rebuilt in the edit's document, anything else is
 * decoded and set as plain text.
 */
#include "rendering/longtext.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "rendering/picturebox.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace stelvane {

// Writes through one cursor that moves forward, a block for each paragraph and an insertion for
// each run. An empty list leaves the document empty.
void FillDocument(QTextDocument& document, const std::vector<RichTextParagraph>& paragraphs) {
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const RichTextParagraph& paragraph : paragraphs) {
        QTextBlockFormat block;
        switch (paragraph.alignment) {
        case RichTextAlignment::Left:
            block.setAlignment(Qt::AlignLeft);
            break;
        case RichTextAlignment::Right:
            block.setAlignment(Qt::AlignRight);
            break;
        case RichTextAlignment::Centre:
            block.setAlignment(Qt::AlignHCenter);
            break;
        case RichTextAlignment::Justify:
            block.setAlignment(Qt::AlignJustify);
            break;
        }
        // A cleared document still holds one empty block. The first paragraph takes it over, as
        // inserting a block there would leave a blank line on top; three paragraphs thus need two
        // insertions.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RichTextRun& run : paragraph.runs) {
            // A new format for each run keeps the font or colour of the run before from carrying
            // over.
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            format.setFontStrikeOut(run.strikeOut);
            // Dividing by 2.0 keeps half sizes: 25 half points give 12.5, not 12.
            format.setFontPointSize(run.halfPoints / 2.0);
            if (!run.fontName.empty()) format.setFontFamilies({fromCp1252(run.fontName)});
            if (run.colour) format.setForeground(ToQColor(*run.colour));
            cursor.insertText(fromCp1252(run.text), format);
        }
    }
}

bool LoadLongText(Workspace& ws, QTextEdit& richEdit, const std::string& fileName) {
    // The lookup comes before the test for a web address, so a file that is found is loaded even
    // when its name starts with "http".
    if (!LocateMediaFile(ws.folders, fileName).empty()) {
        const std::string bytes = readWholeFile(ws.folders.CurrentMediaRoot + fileName);
        if (IsRichText(bytes))
            FillDocument(*richEdit.document(), ReadRichText(bytes));
        else
            richEdit.setPlainText(decodeTextFile(bytes));
        return true;
    }
    // A name shorter than four letters is compared whole and does not match. For an address the
    // edit keeps the text it had.
    if (upperCase(fileName.substr(0, 4)) == "HTTP") return true;
    ws.prompts.ShowMessageOk(ws.language.text(Text::TheTextFile) + " " + fileName + " " +
                             ws.language.text(Text::CannotBeFound));
    return false;
}

} // namespace stelvane
