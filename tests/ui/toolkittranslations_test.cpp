#include "ui/toolkittranslations.h"

#include <gtest/gtest.h>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPushButton>

using namespace stelvane;

namespace {

QStringList buttonTexts(QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text().remove('&');
    return texts;
}

} // namespace

TEST(ToolkitTranslations, TheStandardDialogsSpeakTheInterfaceLanguage) {
    ASSERT_TRUE(InstallToolkitTranslations("FRENCH"));
    {
        QColorDialog dialog;
        EXPECT_TRUE(buttonTexts(dialog).contains("Annuler"))
            << buttonTexts(dialog).join(",").toStdString();
    }
    EXPECT_FALSE(InstallToolkitTranslations("ENGLISH")); // the toolkit's own language
    QColorDialog dialog;
    EXPECT_TRUE(buttonTexts(dialog).contains("Cancel"))
        << buttonTexts(dialog).join(",").toStdString();
}

// The file dialog's list under any desktop locale: the type of a folder (a text the
// system's translations hold under the toolkit's former name for it) and of a file (the
// shared MIME database's comment) in the interface language.
TEST(ToolkitTranslations, TheFileDialogsTypesSpeakTheInterfaceLanguage) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("photos"));
    QFile picture(folder.path() + "/a.png");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QFileIconProvider types;
    const QFileInfo photos(folder.path() + "/photos"), png(picture.fileName());

    ASSERT_TRUE(InstallToolkitTranslations("FRENCH"));
    EXPECT_EQ(types.type(photos), "Dossier");
    const QString frenchPng = types.type(png);
    InstallToolkitTranslations("ENGLISH");
    EXPECT_EQ(types.type(photos), "Folder");
    EXPECT_EQ(types.type(png), "PNG image");
    EXPECT_NE(frenchPng, "PNG image") << "the file type stays in English in French";
}
