#include "SheetLook.h"

TSheetLook LookOf(TSheetDiscipline discipline) {
    switch (discipline) {
    case TSheetDiscipline::Binary:
        // Binary digits come in rows of 30, as competitions print them.
        return {u"Binary"_qs,
                u"binary/"_qs,
                u"Двоичные цифры"_qs,
                112,
                {u"30"_qs, u"90"_qs, u"150"_qs, u"300"_qs, u"600"_qs},
                90,
                1,
                kMaxNumberDigits};
    case TSheetDiscipline::Spoken:
        // As competitions say them: up to 300 digits, and at least ten for a score that says anything.
        return {u"Spoken"_qs,
                u"spoken/"_qs,
                u"Числа на слух"_qs,
                118,
                {u"10"_qs, u"50"_qs, u"100"_qs, u"200"_qs, u"300"_qs},
                100,
                10,
                300};
    case TSheetDiscipline::Numbers:
        break;
    }
    return {QString(),
            u"numbers/"_qs,
            u"Запоминание чисел"_qs,
            96,
            {u"20"_qs, u"40"_qs, u"80"_qs, u"200"_qs},
            40,
            1,
            kMaxNumberDigits};
}
