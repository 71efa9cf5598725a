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
            const QString caption = Ctl<QAction>(form, name)->text();
            QVERIFY2(text.contains(caption), qPrintable(caption));
        }
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
