#include "LocusCompleter.h"

#include "JourneyFiles.h"
#include "VelmoError.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace {

class TPlacesRefresh : public QObject {
public:
    TPlacesRefresh(QLineEdit* edit, QStringListModel* model, const QString& workDir)
        : QObject(edit), FModel(model), FWorkDir(workDir) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A folder that cannot be read offers nothing; the lists page reports it in its own time.
            try {
                FModel->setStringList(PermanentPlaces(FWorkDir));
            } catch (const TVelmoError&) {
                FModel->setStringList({});
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStringListModel* FModel;
    QString FWorkDir;
};

} // namespace

void CompleteFromPermanentPlaces(QLineEdit* edit, const QString& workDir) {
    auto* completer = new QCompleter(edit);
    auto* model = new QStringListModel(completer);
    completer->setModel(model);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setObjectName(QStringLiteral("CompleterLok"));
    edit->setCompleter(completer);
    edit->installEventFilter(new TPlacesRefresh(edit, model, workDir));
}
