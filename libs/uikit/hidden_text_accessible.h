#pragma once
// What assistive technology reads of a text input whose text is hidden (password echo mode):
// Qt 6.4 hands it the real text, through the value and through every read of the text interface,
// where the field itself draws only mask characters. The kit installs one accessibility factory
// that puts a thin interface in front of Qt Quick's own for every text input: while the text is
// hidden, every read gets the mask (one mask character per character, no character ever in the
// clear, not even the one the field may show for a moment after a key); with the text shown, the
// real text as before. Qt Quick's text events carry the real text too: an update handler sends
// those of a hidden input on with mask characters in its place (same offsets and lengths). While
// hidden, inserting and deleting at offsets edit the real text (the reads being the mask, the
// bridge would otherwise rebuild the text from it). Everything else (name, role, states, actions,
// writing the text whole) is Qt Quick's own.

namespace hidden_text_accessible {

// Installs the factory and the update handler (once; later calls do nothing). Qt Quick installs
// its factory when its library loads, and the one installed last is asked first, so this one is
// asked before it. The handler hands every event on to the handler installed before it, or else
// to Qt's own bridge.
void install();

} // namespace hidden_text_accessible
