// One meta variable of the generated pages (a "meta" section of the album file). Owned by
// CWebsiteProperty::m_metas. Used on the user-interface thread.
#pragma once

#include "platform/FixedText.h"

class CMetaVariable {
public:
    bool operator==(const CMetaVariable&) const = default;

    FixedText<255> m_szName;  // "meta.name"
    FixedText<513> m_szValue; // "meta.val"
    int m_bSystem = 0;        // "meta.ifsys": 1 HTTP-EQUIV element, 0 named element
};
