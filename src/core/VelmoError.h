#pragma once

#include <QString>
#include <stdexcept>

// The program's one kind of unexpected failure. Logic throws it; the application's event dispatch
// catches it and shows the message in an error box, and the program goes on.
class TVelmoError : public std::runtime_error {
public:
    explicit TVelmoError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
