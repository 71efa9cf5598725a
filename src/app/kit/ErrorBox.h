#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

// The program's top-level error handling: an unexpected failure inside a handler shows its message in a
// standard error box and the program goes on. Handlers are wrapped where they are connected, so an
// exception never unwinds through the toolkit's own frames.
void ShowErrorBox(const QString& message);
void ReportException(const std::exception& error);

// Tells the learner `text` in the program's message window, where there is one (there is none before the
// windows are made or after they are freed).
void Tell(const QString& text);

// Runs `keep`, then `show` whatever `keep` did, and only then reports what `keep` threw: an attempt whose
// saving failed still shows its result, under the error box, not a page left half way.
void KeepThenShow(const std::function<void()>& keep, const std::function<void()>& show);

// Test seam: while set, error messages go to the hook instead of a modal box.
void SetErrorBoxHook(std::function<void(const QString&)> hook);

template <class F> auto Guarded(F handler) {
    return [handler = std::move(handler)](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& error) {
            ReportException(error);
        }
    };
}
