#include "driver/text_catalogue.h"

#include <algorithm>
#include <cstring>

#include "model/translate.h"

namespace motus::batch {

namespace {

// Bytewise, as the generator sorted the table (strcmp compares unsigned).
int compare(const CatalogueText& t, const char* context, const char* source) {
    const int c = std::strcmp(t.context, context);
    return c != 0 ? c : std::strcmp(t.source, source);
}

}  // namespace

const char* findText(std::span<const CatalogueText> table, const char* context, const char* source) {
    const auto at = std::lower_bound(table.begin(), table.end(), 0, [&](const CatalogueText& t, int) {
        return compare(t, context, source) < 0;
    });
    return at != table.end() && compare(*at, context, source) == 0 ? at->translation : nullptr;
}

std::string englishText(const char* context, const char* source) {
    const char* t = findText(englishCatalogue(), context, source);
    return t ? t : source;
}

EnglishTexts::EnglishTexts() { setTextTranslator(&englishText); }

EnglishTexts::~EnglishTexts() { setTextTranslator(nullptr); }

}  // namespace motus::batch
