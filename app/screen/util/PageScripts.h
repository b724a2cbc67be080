#pragma once
// Scripts that question pages inject into their web views. Web views swallow touches, so the pages
// report image taps as "image:::click:::<address>:::<scroll left>:::<scroll top>:::<width>:::<height>"
// navigations, which their cells refuse and handle.
namespace PageScripts {

inline constexpr const char* kImageClick =
    "(function(){var images=document.getElementsByTagName('img');for(var i=0;i<images.length;i++){"
    "images[i].onclick=function(){document.location='image:::click:::'+this.src+':::'+this.scrollLeft+':::'"
    "+this.scrollTop+':::'+this.width+':::'+this.height;};}})();";
inline constexpr const char* kNoSelection = "document.documentElement.style.webkitUserSelect='none';";

}  // namespace PageScripts
