// The English texts of the batch command line without a toolkit: the
// window's English catalogue, compiled in from its translation file when
// motus2-sim is built. The batch verbs speak English, so that a message
// composed by the core reads in the same language as the batch's own words.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace motus::batch {

struct CatalogueText {
    const char* context;
    const char* source;       // Russian, UTF-8
    const char* translation;  // English, UTF-8
};

// Sorted by context and then source, bytewise.
std::span<const CatalogueText> englishCatalogue();

// The translation of the source in the context, or nullptr when the table
// has none.
const char* findText(std::span<const CatalogueText> table, const char* context, const char* source);

// The English of a core text, or the source itself when there is none.
std::string englishText(const char* context, const char* source);

// While one lives, the core's texts come out in English; it gives the core
// back its Russian sources when it ends.
class EnglishTexts {
public:
    EnglishTexts();
    ~EnglishTexts();
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

}  // namespace motus::batch
