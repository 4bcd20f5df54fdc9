#include "workspace/notices.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

namespace stelvane {
namespace {

std::string inLanguage(const Workspace& ws, const char* frenchUtf8, const char* english) {
    return ws.LanguageName == "FRENCH" ? utf8ToCp1252(frenchUtf8) : std::string(english);
}

} // namespace

std::string UnstorablePathNotice(const Workspace& ws, const std::string& path) {
    return stelvane::shownPath(path) +
           inLanguage(ws,
                      " : ce nom contient un retour à la ligne, un caractère de contrôle ou un "
                      "caractère que les fichiers du projet ne peuvent pas garder. Choisissez un "
                      "autre nom.",
                      ": this name holds a line end, a control character or a character the "
                      "project's files cannot keep. Please choose another name.");
}

std::string ArchiveTooLargeNotice(const Workspace& ws, const std::string& archivePath) {
    return shownPath(archivePath) +
           inLanguage(ws,
                      " : cette archive est plus grande que son projet ne peut l'être, elle est "
                      "endommagée. Le projet n'a pas été ouvert.",
                      ": this archive is larger than its project can be: it is damaged. The "
                      "project was not opened.");
}

std::string ProjectNotOpenedNotice(const Workspace& ws, const std::string& path,
                                   const std::string& reason) {
    return shownPath(path) + inLanguage(ws, " n'a pas pu être ouvert (", " could not be opened (") + reason +
           inLanguage(ws, "). Un nouveau projet sans titre est ouvert.",
                      "). A new untitled project is open.");
}

std::string SlideshowCopyNotMadeNotice(const Workspace& ws, const std::string& picture,
                                       const std::string& folder) {
    return inLanguage(ws, "Aucune copie réduite de ", "No reduced copy of ") + shownPath(picture) +
           inLanguage(ws, " n'a pu être enregistrée dans ", " could be saved in ") +
           shownPath(folder) +
           inLanguage(ws, " : le diaporama montre l'image elle-même.",
                      ": the slideshow shows the picture itself.");
}

std::string EmptySlideshowFolderNotice(const Workspace& ws, const std::string& folder) {
    return shownPath(folder) +
           inLanguage(ws, " ne contient aucune image ni vidéo : aucune page n'a été ajoutée.",
                      " holds no picture or video: no page was added.");
}

std::string MovieHeaderUnreadNotice(const Workspace& ws, const std::string& path) {
    return shownPath(path) +
           inLanguage(ws,
                      " : la taille de cette animation Flash ne peut pas être lue dans son "
                      "en-tête (endommagé, ou compressé en LZMA). La position et la taille "
                      "restent celles d'avant.",
                      ": the frame size of this Flash movie cannot be read from its header "
                      "(damaged, or compressed with LZMA). The place and size stay as they "
                      "were.");
}

std::string VariableValueSemicolonNotice(const Workspace& ws) {
    return inLanguage(ws,
                      "Une valeur ne peut pas contenir « ; » : ce signe sépare les champs du "
                      "programme des variables. Retirez-le de la valeur.",
                      "A value cannot hold \";\": it separates the fields of the variables "
                      "program. Please remove it from the value.");
}

std::string VariablesProgramTooLongNotice(const Workspace& ws, std::size_t length,
                                          std::size_t limit) {
    const std::string n = std::to_string(length), max = std::to_string(limit);
    return inLanguage(ws, "Le programme des variables ferait ", "The variables program would be ") +
           n +
           inLanguage(ws, " caractères ; il en garde ", " characters long; it keeps ") + max +
           inLanguage(ws, " au plus. Raccourcissez les valeurs.",
                      " at most. Please shorten the values.");
}

std::string PrinterNotStartedNotice(const Workspace& ws, const std::string& outputFile) {
    std::string text = inLanguage(ws, "L'impression n'a pas pu commencer", "Printing could not start");
    if (!outputFile.empty()) text += " (" + toCp1252(QString::fromStdString(outputFile)) + ")";
    return text + ".";
}

std::string CopyTargetNotice(const Workspace& ws, const std::string& folder) {
    return shownPath(folder) +
           inLanguage(ws,
                      " : ce dossier ne peut pas être créé. Donnez un dossier complet, lecteur "
                      "compris (par exemple C:\\MEDIA). Aucun fichier n'a été copié.",
                      ": this folder cannot be made. Please give a whole folder, drive included "
                      "(for instance C:\\MEDIA). No file was copied.");
}

std::string FilesNotCopiedNotice(const Workspace& ws, const std::vector<std::string>& files) {
    std::string text = inLanguage(ws,
                                  "Ces fichiers n'ont pas pu être copiés ; leurs éléments gardent "
                                  "leur ancien chemin :",
                                  "These files could not be copied; their elements keep their old "
                                  "path:");
    for (const std::string& f : files) text += "\n" + shownPath(f);
    return text;
}

} // namespace stelvane
