// The other program of the race test: a thread that puts its own version of a file in place once, by
// renaming a new file over it or by rewriting it in place, at a moment placed around the race driver's
// save, and notes when it did so on the driver's clock.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <thread>

struct TWriterPlan {
    bool Silent = false;  // only the handshake: a run that calibrates
    bool InPlace = false; // rewrite the file in place rather than rename a new one over it
    bool First = false;   // replace before the save may even start
    std::int64_t DelayNs = 0;
    QByteArray Bytes;
};

struct TWriterDone {
    bool Wrote = false;
    // Around the rename, or from the open to the close in place (MonotonicNs).
    std::int64_t Start = 0;
    std::int64_t End = 0;
    // When the driver was let go.
    std::int64_t Go = 0;
    QString Error;
};

class TOutsideWriter {
public:
    // Listens on the FIFO `ready` for the driver, answers on the FIFO `go`, then writes `target` in
    // `folder` as planned. Start the driver after this.
    TOutsideWriter(const QString& folder, const QString& target, const QString& ready, const QString& go,
                   const TWriterPlan& plan);
    ~TOutsideWriter() { Finish(); }
    TOutsideWriter(const TOutsideWriter&) = delete;
    TOutsideWriter& operator=(const TOutsideWriter&) = delete;

    // Once the driver has ended: a writer still waiting for it gives up.
    const TWriterDone& Finish();

private:
    void Body();
    bool WriteFile(const QByteArray& path, int flags);
    bool Replace();

    QByteArray FTarget, FTemp, FGo;
    TWriterPlan FPlan;
    int FReady = -1;
    int FCancel[2] = {-1, -1};
    std::thread FThread;
    TWriterDone FDone;
};
