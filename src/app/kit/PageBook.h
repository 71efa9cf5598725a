#pragma once

#include <QString>

// What a page needs of the window's page book: to bring up a page by its name, to know which page is up,
// and to have every page built before it relies on another one's controls. The main window is the one
// page book; pages hold this, never the window.
class IPageBook {
public:
    // Shows the page of that name; nothing else changes.
    virtual void ShowPage(const QString& name) = 0;
    virtual QString ActivePage() const = 0;
    // Gives every page its controls; later calls do nothing.
    virtual void BuildPages() = 0;

protected:
    ~IPageBook() = default;
};
