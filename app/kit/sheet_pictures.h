// The picture policy of the sheets (sheet_pictures.cpp): a dialog's
// pictures are read as it opens; a page's sizes as it is made and their
// pixels as it is first drawn, but for those it holds only while it is
// shown (pictures_while_shown); what the pages' first shows would read is
// read ahead, by the toolkit's idle driver, while the user waits for nothing.
#pragma once

#include "app/kit/sheet_key.h"
#include "bitmap.h"

struct SheetDef;

// Loads every picture of the def's table from the resources, for a page
// its sizes only (but those held only while it is shown, which are read
// ahead and given back so that their first show finds them read).
void gui_sheet_load_pictures(const SheetDef& def);
// For a page whose pictures are read before its first draw (copied, or
// drawn by another window too): decodes the pixels that still wait, once;
// nothing when none wait.
void gui_sheet_pictures_ready(const SheetDef& def);
// Notes a picture that a page holds only while it is shown, to be read
// ahead and given back (the resource store keeps it, or its runs, for the
// page's first show); once per picture. The toolkit's read ahead after a
// build (ready_ahead.h) reads it, after the pixels of the pictures waiting
// for their page's first draw.
void gui_sheet_read_ahead(const SheetPicture& picture);
// Notes other reading a page's first show would do (a grid read from its
// picture, say), to be called once ahead; once per function.
void gui_sheet_read_ahead_call(void (*read)());
// Whether the resources had the picture: its pixels are read, or it waits
// for its page's first draw with its size known.
bool gui_sheet_picture_found(const Bitmap* picture);
