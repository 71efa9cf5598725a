#include "NumbersPage.h"

#include "BinaryImages.h"
#include "ErrorBox.h"
#include "ImageDrill.h"
#include "ImageTables.h"
#include "JourneyWalk.h"
#include "Kit.h"
#include "LimitSpin.h"
#include "PageKit.h"
#include "SetUpForm.h"
#include "Settings.h"
#include "SheetLook.h"
#include "SpokenListening.h"
#include "VelmoError.h"
#include "Wording.h"
#include "ZulLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kTickMs = 200;
// Under the sheet: the highlighted group and its image on the left, the keys on the right.
constexpr QRect kKeysStrip(206, 204, 192, 40);

} // namespace

TNumbersPage::TNumbersPage(QWidget& page, TImageTables& tables, TRandom& random, const TClock& clock,
                           TKeep keep, TSheetDiscipline discipline, QObject* parent)
    : QObject(parent), FPage(page), FTables(tables), FRandom(random), FClock(clock), FKeep(std::move(keep)),
      FDiscipline(discipline), FBinary(discipline == TSheetDiscipline::Binary),
      FSpoken(discipline == TSheetDiscipline::Spoken) {
    FTimer = new QTimer(this);
    FTimer->setInterval(kTickMs);
    connect(FTimer, &QTimer::timeout, this, Guarded([this](auto&&...) { Tick(); }));
    BuildSetUp();
    BuildSheet();
    BuildResult();
    FPage.installEventFilter(this);
    Show(TStep::SetUp);
    NameControls();
}

void TNumbersPage::NameControls() {
    // The binary and spoken pages' controls carry the numbers page's names with "Binary" or "Spoken" before
    // them, so that each name finds one control of the window.
    const QString prefix = LookOf(FDiscipline).Names;
    if (prefix.isEmpty()) return;
    for (QObject* control : FPage.findChildren<QObject*>())
        if (const QString name = control->objectName(); !name.isEmpty() && !name.startsWith(prefix))
            control->setObjectName(prefix + name);
}

TNumbersPage::~TNumbersPage() = default;

void TNumbersPage::BuildSetUp() {
    const TSheetLook look = LookOf(FDiscipline);
    const TSetUpForm form =
        MakeSetUpForm(FPage,
                      {"PanelSetUp",
                       "LabelNumbers",
                       "ShapeSetUp",
                       {"LabelDigits", "LabelGrouping", "LabelLimit"},
                       "SpinLimit",
                       "CBImages",
                       "BtnStart",
                       "LabelSetUpKeys"},
                      look.Heading, look.HeadingX,
                      {QStringLiteral("Цифр"), QStringLiteral("Группы"),
                       FSpoken ? QStringLiteral("Темп") : QStringLiteral("Время")},
                      QStringLiteral("Показывать образ выделенной группы из таблицы (F2)"));
    PanelSetUp = form.Panel;
    SpinLimit = form.Limit;
    CBImages = form.Images;
    BtnStart = form.Start;
    QWidget* panel = PanelSetUp;
    const QFont field = SetUpFieldFont();
    CBDigits = new QComboBox(panel);
    CBDigits->setObjectName("CBDigits");
    CBDigits->setEditable(true);
    CBDigits->setInsertPolicy(QComboBox::NoInsert);
    CBDigits->addItems(look.Lengths);
    CBDigits->setCurrentIndex(1);
    // Any count of digits can be typed: one past the longest is refused with a word, not by a field
    // that stops taking keys.
    CBDigits->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,6}"_qs), CBDigits));
    CBDigits->setFont(field);
    CBDigits->setGeometry(SetUpField(0, 90));
    LabelDigitsLimit = MakeLabel(panel, "LabelDigitsLimit", QString(), PixelFont("Courier New", 12, true),
                                 ToQColor(clRed), QRect(228, 64, 160, 16));

    CBGrouping = new QComboBox(panel);
    CBGrouping->setObjectName("CBGrouping");
    if (FBinary) {
        // Three binary digits make an octal digit, two of those a number 00–77 of the 00–99 table.
        CBGrouping->addItem(u"по 6 — образы 00-77"_qs);
        CBGrouping->setEnabled(false);
    } else {
        CBGrouping->addItems({u"по 2 — образы 00-99"_qs, u"по 3 — образы 000-999"_qs});
    }
    CBGrouping->setFont(field);
    CBGrouping->setGeometry(SetUpField(1, 255));

    // The captions beside the fields are what a screen reader calls them; the digits box hands the keys to
    // an edit of its own, which a reader announces apart from the box.
    form.Captions[0]->setBuddy(CBDigits);
    form.Captions[1]->setBuddy(CBGrouping);
    CBDigits->lineEdit()->setAccessibleName(form.Captions[0]->text());

    // The set-up the learner used last time.
    const int digits = SettingInt(SettingKey(u"digits"), look.FirstLength, look.Fewest, look.Most);
    CBDigits->setCurrentIndex(CBDigits->findText(QString::number(digits)));
    CBDigits->setEditText(QString::number(digits));
    CBGrouping->setCurrentIndex(SettingInt(SettingKey(u"grouping"), 0, 0, CBGrouping->count() - 1));
    SpinLimit->setValue(SettingInt(SettingKey(u"limit"), 0, 0, kLongestLimitSeconds));
    CBImages->setChecked(SettingBool(SettingKey(u"images"), false));

    if (FSpoken) {
        // In place of the time limit, the pace; nothing is seen while listening, so no images either.
        FListening = std::make_unique<TSpokenListening>(panel, form.Captions[2], SpinLimit->geometry(),
                                                        SettingKey(u"pace"));
        SpinLimit->hide();
        CBImages->hide();
        FListening->PaceBox()->installEventFilter(this);
        connect(FListening.get(), &TSpokenListening::Said, this, Guarded([this] {
                    if (FStep == TStep::Memorise) StartRecall();
                }));
        // While the digits are said the page itself takes the keys: nothing else is on it.
        FPage.setFocusPolicy(Qt::StrongFocus);
    }

    connect(BtnStart, &QToolButton::clicked, this, Guarded([this](bool) { Start(); }));
    connect(CBDigits, &QComboBox::editTextChanged, this,
            [this](const QString&) { LabelDigitsLimit->clear(); });
    connect(CBGrouping, &QComboBox::currentIndexChanged, this,
            [this](int index) { KeepSetting(SettingKey(u"grouping"), index); });
    connect(SpinLimit, &QSpinBox::valueChanged, this,
            [this](int seconds) { KeepSetting(SettingKey(u"limit"), seconds); });
    connect(CBImages, &QCheckBox::toggled, this, [this](bool on) { KeepSetting(SettingKey(u"images"), on); });
    // Enter starts from whichever field has the keyboard, before the field makes anything else of it. The
    // digits box hands its keys to its edit without passing them through the edit's filters, so the box
    // itself is watched too.
    for (QWidget* w : {static_cast<QWidget*>(CBDigits), static_cast<QWidget*>(CBDigits->lineEdit()),
                       static_cast<QWidget*>(CBGrouping), static_cast<QWidget*>(SpinLimit),
                       static_cast<QWidget*>(CBImages), static_cast<QWidget*>(BtnStart)})
        w->installEventFilter(this);
}

void TNumbersPage::BuildSheet() {
    const TColor infoBk = FromQColor(InfoBkColor());
    LabelStep = MakeZulLabel(&FPage, "LabelStep", QString(), PixelFont("Courier New", 16, true), infoBk,
                             QPoint(6, 2));
    LabelClock = MakeZulLabel(&FPage, "LabelClock", QString(), PixelFont("Courier New", 16, true), clYellow,
                              QPoint(330, 2));
    ShapeSheet = new TShape(&FPage, "ShapeSheet", TShape::stRoundRect, clMoneyGreen, QRect());
    ScrollSheet = new QScrollArea(&FPage);
    ScrollSheet->setObjectName("ScrollSheet");
    ScrollSheet->setFrameShape(QFrame::NoFrame);
    ScrollSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollSheet->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollSheet->setFocusPolicy(Qt::NoFocus);
    QPalette palette = ScrollSheet->palette();
    palette.setColor(QPalette::Window, ToQColor(clMoneyGreen));
    ScrollSheet->setPalette(palette);
    ScrollSheet->viewport()->setAutoFillBackground(false);
    SheetNumbers = new TNumberSheet(ScrollSheet);
    SheetNumbers->SetDiscipline(FDiscipline);
    ScrollSheet->setWidget(SheetNumbers);
    SheetNumbers->installEventFilter(this);

    // Six binary digits take a smaller face, so that the image beside them has room.
    LabelGroup = MakeZulLabel(&FPage, "LabelGroup", QString(), PixelFont("Courier New", FBinary ? 17 : 24),
                              clYellow, QPoint(10, 206));
    LabelImage = MakeLabel(&FPage, "LabelImage", QString(), PixelFont("Arial", 18, true), ToQColor(clNavy),
                           QRect(70, 210, 160, 26));
    LabelKeys =
        MakeLabel(&FPage, "LabelKeys", QString(), PixelFont("Courier New", 11), ToQColor(clNavy), kKeysStrip);
    LabelKeys->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelKeys->setWordWrap(true);

    connect(SheetNumbers, &TNumberSheet::Moved, this, Guarded([this] { ShowCurrentGroup(); }));
}

void TNumbersPage::BuildResult() {
    const QColor text = WindowTextColor();
    LabelScore =
        MakeLabel(&FPage, "LabelScore", QString(), PixelFont("Arial", 16, true), text, QRect(10, 4, 386, 20));
    LabelRight =
        MakeLabel(&FPage, "LabelRight", QString(), PixelFont("Arial", 13), text, QRect(10, 24, 386, 16));
    LabelTimes =
        MakeLabel(&FPage, "LabelTimes", QString(), PixelFont("Arial", 13), text, QRect(10, 40, 386, 16));
    BtnAgain = MakeFlatButton(&FPage, "BtnAgain", QStringLiteral("Ещё раз"), ":/glyphs/reload.svg",
                              QRect(292, 223, 104, 22));
    BtnAgain->setFont(PixelFont("Courier New", 13));
    connect(BtnAgain, &QToolButton::clicked, this, Guarded([this](bool) { Show(TStep::SetUp); }));
}

void TNumbersPage::Show(TStep step) {
    FStep = step;
    const bool running = step == TStep::Memorise || step == TStep::Recall;
    // The spoken digits are heard, not seen: while they are said the page shows its heading alone.
    const bool listening = FSpoken && step == TStep::Memorise;
    const bool sheet = step != TStep::SetUp && !listening;
    if (FListening && !listening) FListening->Stop();
    PanelSetUp->setVisible(step == TStep::SetUp);
    LabelStep->setVisible(running);
    LabelClock->setVisible(running && !listening);
    // The comparison makes room above it for the figures of the attempt.
    const int top = step == TStep::Result ? 58 : 26;
    const int bottom = step == TStep::Result ? 220 : 202;
    ShapeSheet->setGeometry(4, top, FPage.width() - 8, bottom - top);
    ScrollSheet->setGeometry(10, top + 4, FPage.width() - 20, bottom - top - 8);
    ShapeSheet->setVisible(sheet);
    ScrollSheet->setVisible(sheet);
    LabelGroup->setVisible(step == TStep::Memorise && !listening);
    LabelImage->setVisible(step == TStep::Memorise && !listening && CBImages->isChecked());
    LabelKeys->setVisible(step != TStep::SetUp);
    LabelKeys->setText(listening ? QStringLiteral("Enter - хватит, к ответу\nEsc - прервать попытку")
                       : step == TStep::Memorise
                           ? QStringLiteral("стрелки, Пробел - группы\nF2 - образы  Enter - готово")
                       : step == TStep::Recall ? QStringLiteral("цифры, стрелки, Backspace\nEnter - готово")
                                               : QStringLiteral("Enter - ещё раз"));
    LabelKeys->setGeometry(step == TStep::Result ? QRect(10, 223, 270, 22) : kKeysStrip);
    LabelKeys->setAlignment(step == TStep::Result ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget* w : {static_cast<QWidget*>(LabelScore), static_cast<QWidget*>(LabelRight),
                       static_cast<QWidget*>(LabelTimes), static_cast<QWidget*>(BtnAgain)})
        w->setVisible(step == TStep::Result);
    if (running)
        FTimer->start();
    else
        FTimer->stop();
    // Only a page on screen takes the keyboard: the page is set up while it is hidden too (built, or
    // left in the middle of an attempt), and a hidden field holding the focus would swallow the keys
    // meant for the page the learner is on.
    if (step == TStep::SetUp) FAttempt.reset();
    if (FPage.isVisible()) {
        if (step == TStep::SetUp)
            CBDigits->setFocus();
        else if (listening)
            FPage.setFocus();
        else
            SheetNumbers->setFocus();
    }
    if (FWalk) {
        FWalk->ShowPlace(-1, false);
        // Back at the set-up the journeys are offered afresh: the one just walked rests now.
        if (step == TStep::SetUp) FWalk->Refresh();
    }
    if (running) {
        ShowClock();
        ShowCurrentGroup();
    }
}

void TNumbersPage::Open() {
    Show(TStep::SetUp);
}

void TNumbersPage::WalkJourneys(const QString& workDir, std::function<QList<TJourneyUses>()> uses) {
    // Beside «Образы», left of «Начать»; the place in the strip under the sheet.
    FWalk = std::make_unique<TJourneyWalk>(PanelSetUp, QPoint(16, 176), &FPage, QRect(10, 230, 270, 17),
                                           workDir, std::move(uses), FClock);
    NameControls();
}

QString TNumbersPage::SettingKey(QStringView name) const {
    return LookOf(FDiscipline).Settings + name.toString();
}

int TNumbersPage::CaretGroup() const {
    const QList<TNumberGroup>& groups = FAttempt->Groups();
    for (int i = 0; i < groups.size(); ++i)
        if (SheetNumbers->Caret() < groups[i].End()) return i;
    return int(groups.size()) - 1;
}

void TNumbersPage::Start() {
    bool ok = false;
    const int digits = CBDigits->currentText().toInt(&ok);
    const TSheetLook look = LookOf(FDiscipline);
    if (!ok || digits < look.Fewest || digits > look.Most) {
        LabelDigitsLimit->setText(QStringLiteral("от %1 до %2").arg(look.Fewest).arg(look.Most));
        CBDigits->setFocus();
        CBDigits->lineEdit()->selectAll();
        return;
    }
    KeepSetting(SettingKey(u"digits"), digits);
    // Both tables can be wanted: groups of three end rows in pairs.
    ReadTablesForAttempt(FTables);
    TNumberSettings settings;
    settings.Discipline = FDiscipline;
    settings.Digits = digits;
    settings.Grouping = CBGrouping->currentIndex() == 0 ? 2 : 3;
    // A limit half typed counts as the learner sees it once the field is left.
    SpinLimit->interpretText();
    settings.LimitMs = FSpoken ? 0 : SpinLimit->value() * 1000LL;
    if (FWalk && !FWalk->Begin()) return;
    FAttempt.emplace(settings, FRandom, FClock);
    if (FSpoken) {
        if (StartListening()) Show(TStep::Memorise);
        return;
    }
    if (FWalk) FAttempt->SetJourney(FWalk->Walking());
    FRecallPlace = false;
    SheetNumbers->ShowNumber(FAttempt->Number(), FAttempt->Groups());
    ScrollSheet->ensureVisible(0, 0);
    LabelStep->SetCaption(QStringLiteral("Запоминание: %1").arg(DigitsText(digits)));
    Show(TStep::Memorise);
}

bool TNumbersPage::StartListening() {
    try {
        FListening->Begin(FAttempt->Number());
    } catch (const TVelmoError& error) {
        // No voice or no sound: said once, and the learner stays on the set-up.
        FAttempt.reset();
        Tell(error.Message());
        return false;
    }
    LabelStep->SetCaption(QStringLiteral("Слушайте: %1").arg(DigitsText(FAttempt->Settings().Digits)));
    return true;
}

void TNumbersPage::StartRecall() {
    if (FSpoken) {
        // Stopped early, the attempt is of the digits heard; with none heard there is nothing to recall.
        const int heard = FListening->Heard();
        FListening->Stop();
        if (heard < 1) {
            Show(TStep::SetUp);
            return;
        }
        if (heard < FAttempt->Settings().Digits)
            FAttempt->EndListening(heard);
        else
            FAttempt->EndMemorising();
        // The grid takes the shape of the digits heard; they were never on the sheet before.
        SheetNumbers->ShowNumber(FAttempt->Number(), FAttempt->Groups());
    } else {
        FAttempt->EndMemorising();
    }
    SheetNumbers->ShowGrid();
    ScrollSheet->ensureVisible(0, 0);
    LabelStep->SetCaption(QStringLiteral("Воспроизведение: %1").arg(DigitsText(FAttempt->Settings().Digits)));
    Show(TStep::Recall);
}

void TNumbersPage::Finish() {
    FAttempt->EndRecall(SheetNumbers->Typed());
    SheetNumbers->ShowResult(FAttempt->Result());
    ScrollSheet->ensureVisible(0, 0);
    std::optional<TNumberKept> kept;
    KeepThenShow(
        [&] {
            // Nothing typed is no attempt (Enter held down runs through every step): the history keeps
            // only recalls.
            if (FKeep && FAttempt->Result().TypedTo > 0) kept = FKeep(*FAttempt);
        },
        [&] {
            ShowResult(kept);
            Show(TStep::Result);
        });
}

void TNumbersPage::ShowResult(const std::optional<TNumberKept>& kept) {
    const TNumberResult& result = FAttempt->Result();
    const int digits = FAttempt->Settings().Digits;
    QString score = QStringLiteral("Очки: %1 из %2").arg(result.Score).arg(digits);
    if (kept) {
        score += QStringLiteral("   Рекорд: %1").arg(kept->Best.Score);
        if (kept->IsBest && result.Score > 0) score += QStringLiteral(" — новый!");
    }
    LabelScore->setText(score);
    QString right = QStringLiteral("Верно %1 из %2").arg(result.Right).arg(digits);
    if (result.FirstError < 0)
        right += QStringLiteral(", без ошибок");
    else
        right += QStringLiteral(", первая ошибка: %1-я цифра (ряд %2)")
                     .arg(result.FirstError + 1)
                     .arg(result.FirstError / SheetRowLength(FDiscipline) + 1);
    LabelRight->setText(right);
    LabelTimes->setText(
        (FSpoken ? QStringLiteral("Прослушивание %1   Воспроизведение %2")
                 : QStringLiteral("Запоминание %1   Воспроизведение %2"))
            .arg(PreciseClockText(FAttempt->MemorisingMs()), PreciseClockText(FAttempt->RecallMs())));
}

void TNumbersPage::ShowCurrentGroup() {
    if (!FAttempt || (FSpoken && FStep == TStep::Memorise)) return;
    if (FStep == TStep::Memorise) {
        const TNumberGroup& group = FAttempt->Groups()[SheetNumbers->CurrentGroup()];
        LabelGroup->SetCaption(group.Digits);
        // As the table writes it: the capitals show the code's letters in the image.
        QString image;
        if (FBinary) {
            // The number the six digits make, and its image.
            const QString number = ImageNumberOfBits(group.Digits);
            if (!number.isEmpty()) image = number + u' ' + ImageAsWritten(FTables.Table(true), number);
        } else if (group.HasImage()) {
            image = ImageAsWritten(FTables.Table(group.TwoDigit()), group.Digits);
        }
        const int left = LabelGroup->geometry().right() + 8;
        LabelImage->setGeometry(left, 210, kKeysStrip.left() - left, 26);
        LabelImage->setText(ElidedLine(image, LabelImage->font(), LabelImage->width()));
        LabelImage->setToolTip(TipText(image));
        const QRect span =
            SheetNumbers->CellRect(group.Start).united(SheetNumbers->CellRect(group.End() - 1));
        ScrollSheet->ensureVisible(span.center().x(), span.center().y(), 0, span.height());
        if (FWalk) FWalk->ShowPlace(SheetNumbers->CurrentGroup(), true);
    } else if (FStep == TStep::Recall) {
        if (FWalk) FWalk->ShowPlace(CaretGroup(), FRecallPlace);
        const QRect caret = SheetNumbers->CellRect(SheetNumbers->Caret());
        ScrollSheet->ensureVisible(caret.center().x(), caret.center().y(), 0, caret.height());
    }
}

void TNumbersPage::ShowClock() {
    if (!FAttempt) return;
    QString text;
    if (FStep == TStep::Memorise) {
        text = ClockText(FAttempt->MemorisingMs());
        if (FAttempt->Settings().LimitMs > 0)
            text += QStringLiteral(" из ") + ClockText(FAttempt->Settings().LimitMs);
    } else {
        text = ClockText(FAttempt->RecallMs());
    }
    LabelClock->SetCaption(text);
    LabelClock->move(FPage.width() - 6 - LabelClock->width(), 2);
}

void TNumbersPage::Tick() {
    if (!FAttempt) return;
    if (FStep == TStep::Memorise && FAttempt->TimeIsUp())
        StartRecall();
    else if (FStep == TStep::Memorise || FStep == TStep::Recall)
        ShowClock();
}

bool TNumbersPage::TakeKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FStep == TStep::SetUp)
            Start();
        else if (FStep == TStep::Memorise)
            StartRecall();
        else if (FStep == TStep::Recall)
            Finish();
        else if (FStep == TStep::Result)
            Show(TStep::SetUp);
        return true;
    case Qt::Key_Escape:
        // An attempt given up is not kept: its score would say nothing.
        if (FStep != TStep::Memorise && FStep != TStep::Recall) return false;
        Show(TStep::SetUp);
        return true;
    case Qt::Key_F2:
        if (FStep == TStep::Recall && FWalk && !FWalk->Walking().isEmpty()) {
            FRecallPlace = !FRecallPlace;
            ShowCurrentGroup();
            return true;
        }
        if (FStep != TStep::Memorise || FSpoken) return false;
        CBImages->toggle();
        LabelImage->setVisible(CBImages->isChecked());
        return true;
    default:
        return false;
    }
}

bool TNumbersPage::eventFilter(QObject* watched, QEvent* event) {
    return FilterAttemptPage(
               FPage, watched, event, FStep == TStep::Memorise || FStep == TStep::Recall,
               [this](int key) { return TakeKey(key); }, [this] { Show(TStep::SetUp); }) ||
           QObject::eventFilter(watched, event);
}
