// "Select a Picture": builds a display picture from the control's current one. It opens on the
// page of the picture's kind (@S text, @N number, @D date, @T time; any other as text of 20) and
// answers the picture it holds when it closes: on OK the one built from the page, on Cancel the
// passed one upper-cased ("@S20" for one of another kind). Text gives "@s" and the number of
// characters. Number, once a value of its page was changed, gives "@n", "_" unless grouped, the
// width and "." with the places when there are any; with its page unchanged, the passed picture
// upper-cased. Date and Time give "@D" / "@T" and the format's position, or with no format chosen
// the passed picture upper-cased. The caller's picture is never changed.
#pragma once

#include <string>
#include <string_view>

namespace editor {

std::string SelectPicture(std::string_view picture);

}  // namespace editor
