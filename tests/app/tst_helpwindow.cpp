// «Справка» → «Описание»: one help window, raised again when asked twice, whose contents links all lead to
// its sections and whose code table and menu names are the program's own.
#include "AppFixture.h"
#include "CodeTable.h"
#include "Controls.h"
#include "HelpWindow.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

namespace {

QList<THelpWindow*> HelpWindows() {
    QList<THelpWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<THelpWindow*>(w)) found << help;
    return found;
}

THelpWindow* OpenHelp(TFormMain* form) {
    Ctl<QAction>(form, "N3")->trigger();
    const QList<THelpWindow*> windows = HelpWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

QString Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString CellText(QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed();
}

// Every link target and every anchor of the document, as Qt's reader of the page sees them.
void CollectAnchors(const QTextDocument* document, QStringList& hrefs, QSet<QString>& names) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.anchorHref().isEmpty()) hrefs << format.anchorHref();
            for (const QString& name : format.anchorNames())
                names << name;
        }
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void openingTwiceRaisesTheSameWindow() {
        TAppFixture app;
        TFormMain* form = app.Start();
        THelpWindow* help = OpenHelp(form);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        QCOMPARE(help->windowTitle(), u"Velmo — описание"_qs);
        QVERIFY(help->BrowserHelp->toPlainText().contains(u"Кодировщик телефонов"_qs));
        QCOMPARE(OpenHelp(form), help);
        help->close();
        QVERIFY(!help->isVisible());
        QCOMPARE(OpenHelp(form), help);
        QVERIFY(help->isVisible());
        QVERIFY(app.Errors.isEmpty());
    }

    // The help goes beside the program where the screen has room, so that both are read at once.
    void placedBesideTheMainWindow_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QRect fullHd(0, 0, 1920, 1080);
        QTest::newRow("room to the right, lifted to fit")
            << QRect(758, 405, 404, 270) << fullHd << QRect(1170, 320, 720, 760);
        QTest::newRow("main at the right edge: to the left")
            << QRect(1500, 100, 404, 270) << fullHd << QRect(772, 100, 720, 760);
        QTest::newRow("narrow screen: narrowed, the main window's near part in view")
            << QRect(310, 249, 404, 270) << QRect(0, 0, 1024, 768) << QRect(624, 8, 400, 760);
        QTest::newRow("more room on the left, but not enough: still to the right")
            << QRect(500, 100, 404, 270) << QRect(0, 0, 1024, 768) << QRect(624, 8, 400, 760);
        QTest::newRow("a panel on the left is kept clear")
            << QRect(40, 40, 404, 270) << QRect(32, 0, 1888, 1050) << QRect(452, 40, 720, 760);
    }
    void placedBesideTheMainWindow() {
        QFETCH(QRect, main);
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        const QRect place = PlaceBeside(main, QSize(720, 760), screen);
        QCOMPARE(place, expected);
        QVERIFY(screen.contains(place));
    }
    void opensBesideTheProgramNotOverIt() {
        TAppFixture app;
        TFormMain* form = app.Start();
        THelpWindow* help = OpenHelp(form);
        QVERIFY(help);
        // The menu and the question, on the main window's left, stay in view.
        const QRect main = form->frameGeometry();
        QVERIFY2(
            !help->frameGeometry().intersects(QRect(main.topLeft(), QSize(main.width() / 3, main.height()))),
            qPrintable(QStringLiteral("main %1, help %2, screen %3")
                           .arg(Text(main), Text(help->frameGeometry()),
                                Text(form->screen()->availableGeometry()))));
        help->close();
    }

    void everyLinkLeadsToASectionOfThePage() {
        TAppFixture app;
        THelpWindow* help = OpenHelp(app.Start());
        QVERIFY(help);
        QTextBrowser* browser = help->BrowserHelp;
        QStringList hrefs;
        QSet<QString> names;
        CollectAnchors(browser->document(), hrefs, names);
        QVERIFY(!hrefs.isEmpty());
        for (const QString& href : hrefs) {
            QVERIFY2(href.startsWith(u'#'), qPrintable(href));
            QVERIFY2(names.contains(href.mid(1)), qPrintable(href));
        }
        // Every section is in the contents list, and the top of the page a link away from each.
        for (const QString& name : names)
            QVERIFY2(hrefs.contains(u'#' + name), qPrintable(name));

        // Following a link scrolls to its section, and "К содержанию" back to the top.
        QVERIFY(QTest::qWaitForWindowExposed(help));
        browser->setSource(QUrl(u"#files"_qs));
        QTRY_VERIFY(browser->verticalScrollBar()->value() > browser->viewport()->height());
        browser->setSource(QUrl(u"#top"_qs));
        QTRY_VERIFY(browser->verticalScrollBar()->value() < 20);
    }

    void codeTableIsTheProgramsOwn() {
        TAppFixture app;
        THelpWindow* help = OpenHelp(app.Start());
        QVERIFY(help);
        QTextTable* code = nullptr;
        for (QTextFrame* frame : help->BrowserHelp->document()->rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame);
                table && CellText(table, 0, 1) == u"Согласные")
                code = table;
        QVERIFY(code);
        QCOMPARE(code->rows(), 11);
        for (int digit = 0; digit < 10; ++digit) {
            QCOMPARE(CellText(code, digit + 1, 0), QString::number(digit));
            QCOMPARE(CellText(code, digit + 1, 1), DefaultCodePairs()[digit]);
        }
    }

    // The help names the drills as the menu does.
    void menuCommandsAreNamedAsInTheMenu() {
        TAppFixture app;
        TFormMain* form = app.Start();
        THelpWindow* help = OpenHelp(form);
        QVERIFY(help);
        const QString text = help->BrowserHelp->toPlainText();
        for (const char* name : {"iSimple", "i99", "i999", "iNumbers", "iStats", "iPhoneCode", "N3"}) {
            // As the menu shows it: the mark of the mnemonic is an underline, not a character.
            const QString caption = Ctl<QAction>(form, name)->text().remove(u'&');
            QVERIFY2(text.contains(caption), qPrintable(caption));
        }
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
