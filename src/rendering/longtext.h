// The long text element's file shown in a rich edit: a rich text file with its
// formatting, any other file as plain Windows-1252 text; a web address loads nothing.
#pragma once

#include "workspace/document/richtext.h"

#include <string>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace stelvane {

class Workspace;

// True when the file was found under the media roots and loaded, or when the name is a
// web address (its first four letters "HTTP" in any case; nothing is loaded). Otherwise
// the user is told (interface texts 49 and 44) and the result is false.
bool LoadLongText(Workspace& ws, QTextEdit& richEdit, const std::string& fileName);

// Puts read rich text into a document, replacing what it held.
void FillDocument(QTextDocument& document, const std::vector<RichTextParagraph>& paragraphs);

} // namespace stelvane
