#include "TitlePage.h"

#include "AppColors.h"
#include "Filler.h"
#include "Kit.h"
#include "ZulLabel.h"

TFiller* BuildTitlePage(QWidget* page) {
    auto* Filler1 = new TFiller(page);
    Filler1->setObjectName("Filler1");
    Filler1->setGeometry(page->rect());
    Filler1->SetFillMode(fmDiag);
    Filler1->SetColorBegin(kSand);
    Filler1->SetColorEnd(1052688);
    Filler1->SetFillBlockSize(10);
    Filler1->SetLogo(true);
    Filler1->SetCenter(0);

    // The label's face is the page's: the label fits itself to its text as soon as it exists, and with the
    // window's Arial it would measure once in a face the first frame never shows.
    QFont face = PixelFont("Courier New", 27, true);
    // Every letter of the title is in the face (Courier New's stand-in has Cyrillic), so no other face
    // need be looked for to stand in for a missing one: a fontconfig search the first frame would pay for.
    face.setStyleStrategy(QFont::NoFontMerging);
    page->setFont(face);
    auto* ZulLabel1 = new TZulLabel(page);
    ZulLabel1->setObjectName("ZulLabel1");
    QPalette palette = ZulLabel1->palette();
    palette.setColor(QPalette::WindowText, ToQColor(kSand));
    ZulLabel1->setPalette(palette);
    ZulLabel1->SetLStyle(lsRound);
    ZulLabel1->SetCaption(QStringLiteral("М Н Е М О Т Е Х Н И К А"));
    // Read as the word it spells, not letter by letter.
    ZulLabel1->setAccessibleName(QStringLiteral("Мнемотехника"));
    ZulLabel1->SetHeading(true);
    ZulLabel1->move(17, 77);
    return Filler1;
}
