#pragma once
// What assistive technology reads of a text input whose text is hidden (password echo mode):
// Qt 6.4 hands it the real text, through the value and through every read of the text interface,
// where the field itself draws only mask characters. The kit installs one accessibility factory
// that puts a thin interface in front of Qt Quick's own for every text input: while the text is
// hidden, every read gets the mask (one mask character per character, no character ever in the
// clear, not even the one the field may show for a moment after a key); with the text shown, the
// real text as before. Everything else (name, role, states, actions, writing the text whole) is
// Qt Quick's own.

namespace hidden_text_accessible {

// Installs the factory (once; later calls do nothing). Qt Quick installs its own when its library
// loads, and the one installed last is asked first, so this one is asked before it.
void install();

} // namespace hidden_text_accessible
