// The drill's interval field and question draw on any field text, any table and any seed: the bounds
// stay in range, and a question always comes from a line of the chosen interval, never from past the
// table's end. The session draws the same question, judges an answer as the drill's rule does, and
// reports the question once.
#include "AnsiText.h"
#include "FuzzCheck.h"
#include "ImageDrill.h"
#include "ImageSession.h"
#include "IntervalText.h"
#include "Random.h"
#include "UnitTT.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const bool twoDigit = data[0] & 1, numbersOnly = data[0] & 2, showCase = data[0] & 4;
    std::uint64_t seed = 0;
    std::memcpy(&seed, data + 1, sizeof seed);
    const QList<QByteArrayView> pieces = Pieces(data + 9, size - 9, 1);
    // The field's display text: the mask keeps it short, but the reader must not care.
    const QString field = data[0] & 8 ? DecodeCp1251(pieces[0])
                                      : TypedText(reinterpret_cast<const std::uint8_t*>(pieces[0].data()),
                                                  std::size_t(pieces[0].size()));
    TTextLines table;
    table.LoadFromBytes(pieces[1].toByteArray());

    const int top = twoDigit ? 99 : 999;
    const TInterval interval = ReadInterval(field, twoDigit);
    FUZZ_CHECK(0 <= interval.Lo && interval.Lo < interval.Hi && interval.Hi <= top);

    TRandom random;
    random.Seed(seed);
    const TImageQuestion q = MakeImageQuestion(table, interval, twoDigit, numbersOnly, showCase, random);
    if (numbersOnly) FUZZ_CHECK(!q.AskLetters);
    const int last = std::min(interval.Hi, table.Count() - 1);

    struct TCounter : IDrillObserver {
        int Ended = 0;
        void QuestionEnded(const TQuestionRecord& record) override {
            ++Ended;
            for (const QString& confusion : record.Confusions)
                FUZZ_CHECK(!confusion.isEmpty());
        }
    } counter;
    TFakeClock clock;
    TRandom twin;
    twin.Seed(seed);
    TImageSession session(twin, clock, &counter);
    session.UseTable(table, twoDigit);
    session.Next(interval, numbersOnly, showCase);
    FUZZ_CHECK(session.Question().Text == q.Question && session.AskLetters() == q.AskLetters);
    FUZZ_CHECK((session.Check(field) == TOutcome::Right) ==
               IsImageAnswerRight(table, q.Question, q.AskLetters, field));
    session.Check(QString());
    session.Leave();
    FUZZ_CHECK(counter.Ended == (q.Valid ? 1 : 0));

    if (!q.Valid) {
        FUZZ_CHECK(interval.Lo > last);
        return 0;
    }
    bool fromInterval = false;
    for (int i = interval.Lo; i <= last && !fromInterval; ++i) {
        const TSplit line = SplitTrimmed(table.Get(i), u'\t');
        const QString question = q.AskLetters ? line.Tail : line.Head;
        fromInterval = (showCase ? question : AnsiUpperCase(question)) == q.Question &&
                       (q.AskLetters ? line.Head : line.Tail) == q.Answer;
    }
    FUZZ_CHECK(fromInterval);
    return 0;
}
