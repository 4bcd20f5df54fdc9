#include "ui/toolkittranslations.h"

#include <gtest/gtest.h>
#include <QColorDialog>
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
