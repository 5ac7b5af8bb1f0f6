// Marks a fixed text of the program for its translators: lupdate reads the
// context and the Russian source; the program gets the text unchanged and
// translates it where it is shown. No toolkit is needed to mark a text.
#pragma once

#define MOTUS_TR_NOOP(context, text) text
