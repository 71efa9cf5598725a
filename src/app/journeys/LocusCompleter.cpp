/*
 * Gives a line edit a completer whose model starts empty and is refilled from the permanent places
 * by an event filter each time the edit gains focus. The filter runs before the edit handles the
 * event. Filter, completer and model are all owned, directly or through the completer, by the
 * edit, so they go when it does.
 */
#include "LocusCompleter.h"

#include "JourneyFiles.h"
#include "Kit.h"
#include "VelmoError.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace {

class TPlacesRefresh : public QObject {
public:
    TPlacesRefresh(QLineEdit* edit, QStringListModel* model, const QString& workDir,
                   std::function<TTextEncoding()> encoding)
        : QObject(edit), FModel(model), FWorkDir(workDir), FEncoding(std::move(encoding)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A folder that cannot be read offers nothing; the lists page reports it in its own time.
            try {
                QStringList places = PermanentPlaces(FWorkDir);
                const TTextEncoding encoding = FEncoding();
                // The encoding is asked once per refill, so all the places are judged by the same
                // one.
                places.removeIf([encoding](const QString& place) {
                    return !TFileTextValidator::IsAcceptable(place, encoding);
                });
                FModel->setStringList(places);
            } catch (const TVelmoError&) {
                // Clears what an earlier focus had loaded, so stale places are not offered after a
                // failed read.
                FModel->setStringList({});
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStringListModel* FModel;
    QString FWorkDir;
    std::function<TTextEncoding()> FEncoding;
};

} // namespace

void CompleteFromPermanentPlaces(QLineEdit* edit, const QString& workDir,
                                 std::function<TTextEncoding()> encoding) {
    auto* completer = new QCompleter(edit);
    auto* model = new QStringListModel(completer);
    completer->setModel(model);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Typed letters match anywhere in a place, not only at its start: "oo" finds "Room".
    completer->setFilterMode(Qt::MatchContains);
    completer->setObjectName(QStringLiteral("CompleterLok"));
    edit->setCompleter(completer);
    edit->installEventFilter(new TPlacesRefresh(edit, model, workDir, std::move(encoding)));
}
