/*
 * Decodes both texts from the local 8-bit encoding, passing sizes because a string_view need not
 * end in a null.
 */
#include "model/TextCompare.h"

#include <QString>

int CompareNoCase(std::string_view a, std::string_view b)
{
    const QString qa = QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromLocal8Bit(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive);
}
