#pragma once
// The readable text of an HTML page, for drawing a web view: tags dropped, block elements and
// <br> as line breaks, runs of white space as one space, the common entities decoded, and the
// contents of <head>, <script> and <style> left out (no script ever runs).
#include <string>
#include <string_view>

namespace pf::render {

std::string htmlText(std::string_view html);

}  // namespace pf::render
