#pragma once
// The report's title block at the top of every page: the report's name and
// the product, then the engineer's five texts, the program and the page, in
// a ruled box.

#include "ReportInput.h"
#include "ReportStyle.h"

class QPaintDevice;
class QPainter;

// Lays the block out `width` wide and returns its height; draws it too
// when `painter` is given. `pages` is 0 while the pages are being counted:
// the page number is then measured at its widest, so the block is as high
// on every page.
qreal LayTitleBlock(QPainter* painter, QPaintDevice& device, const ReportFonts& fonts, qreal width,
                    const ReportInput& input, int page, int pages);
