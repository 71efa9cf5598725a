/*
 * Builds fixture bytes by passing text straight to EncodeCp1251.
 */
#include "AppFixture.h"

#include "Cp1251.h"

QByteArray Cp(const QString& text) {
    return EncodeCp1251(text);
}
