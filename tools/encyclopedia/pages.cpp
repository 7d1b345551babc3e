/*
 * Builds the list page, each place's article and the missing-article page as HTML strings. Every
 * page is Head, then a body built by concatenation, then Tail. Links go through Link, which turns
 * a title into an address with PageTitle and then PercentEncode. Images go through ImageAddress,
 * which puts kImageHost in front of the stored path. ValueCell turns comma-separated infobox facts
 * into one link each.
 */
#include "tools/encyclopedia/pages.h"

#include "tools/encyclopedia/request_target.h"

namespace {

// Scheme-relative: "//", then the host, then the path exactly as stored, so the client reuses the
// page's scheme.
std::string ImageAddress(const Image& image) { return "//" + std::string(kImageHost) + image.path; }

// The href carries the underscore form, percent-encoded, while the title attribute keeps the
// spaces. For example, "Политическая карта мира" is linked as the encoded
// "Политическая_карта_мира".
std::string Link(std::string_view title, std::string_view text) {
  return "<a href=\"/wiki/" + PercentEncode(PageTitle(title)) + "\" title=\"" + std::string(title) +
         "\">" + std::string(text) + "</a>";
}

// title fills the <title>, wgTitle and the first heading, and pageName fills wgPageName. The
// content and bodyContent divs are left open for Tail to close.
std::string Head(std::string_view title, std::string_view pageName) {
  return "<!DOCTYPE html>\n"
         "<html class=\"client-nojs\" lang=\"ru\" dir=\"ltr\">\n"
         "<head>\n"
         "<meta charset=\"UTF-8\"/>\n"
         "<title>" +
         std::string(title) +
         " — Википедия</title>\n"
         "<script>document.documentElement.className=\"client-js\";RLCONF={\"wgPageName\":\"" +
         std::string(pageName) + "\",\"wgTitle\":\"" + std::string(title) +
         "\",\"wgContentLanguage\":\"ru\"};</script>\n"
         "<link rel=\"stylesheet\" href=\"/w/load.php?lang=ru&amp;modules=site.styles&amp;"
         "only=styles&amp;skin=vector\"/>\n"
         "</head>\n"
         "<body class=\"mediawiki ltr sitedir-ltr skin-vector action-view\">\n"
         "<div id=\"content\" class=\"mw-body\" role=\"main\">\n"
         "<h1 id=\"firstHeading\" class=\"firstHeading\">" +
         std::string(title) +
         "</h1>\n"
         "<div id=\"bodyContent\" class=\"mw-body-content\">\n";
}

// pageTitle goes into the edit link unchanged, so callers pass the underscore form. The headline
// id is the encoded underscore form of the heading, and section numbers the edit link.
std::string Heading(std::string_view pageTitle, int section, std::string_view heading) {
  return "<h2><span class=\"editsection\">[<a href=\"/w/index.php?title=" +
         PercentEncode(pageTitle) + "&amp;action=edit&amp;section=" + std::to_string(section) +
         "\" title=\"Редактировать раздел «" + std::string(heading) +
         "»\">править</a>]</span> <span class=\"mw-headline\" id=\"" +
         PercentEncode(PageTitle(heading)) + "\">" + std::string(heading) + "</span></h2>\n";
}

// Closes the two divs Head left open and adds a fixed footer, the same on every page.
std::string Tail() {
  return "</div>\n"
         "</div>\n"
         "<div id=\"footer\" role=\"contentinfo\"><ul id=\"footer-places\">\n"
         "<li id=\"footer-places-privacy\"><a href=\"//wikimediafoundation.org/wiki/"
         "Privacy_policy\" title=\"wmf:Privacy policy\">Политика конфиденциальности</a></li>\n"
         "<li id=\"footer-places-about\"><a href=\"/wiki/"
         "%D0%92%D0%B8%D0%BA%D0%B8%D0%BF%D0%B5%D0%B4%D0%B8%D1%8F:%D0%9E_%D0%92%D0%B8%D0%BA%D0%B8%"
         "D0%BF%D0%B5%D0%B4%D0%B8%D0%B8\" title=\"Википедия:О Википедии\">Описание Википедии</a>"
         "</li>\n"
         "</ul></div>\n"
         "<script>(RLQ=window.RLQ||[]).push(function(){mw.config.set({\"wgBackendResponseTime\":"
         "87});});</script>\n"
         "</body>\n"
         "</html>\n";
}

// A value cell: each part of a comma-separated value becomes a link, as the
// infobox writes them; a missing fact stays a bare dash.
std::string ValueCell(std::string_view value, std::string_view linkPrefix, bool entity) {
  // A dash is the table's mark for a missing fact, so it gets no link and no trailing entity.
  if (value == "—") return "<td>—</td>\n";
  std::string cell = "<td>";
  std::string_view rest = value;
  for (;;) {
    // Splits only on a comma followed by a space, so "A, B" gives two links joined by ", " while
    // "A,B" stays one link. linkPrefix enters the target but not the text: ISO "RU" links to "ISO
    // 3166-2:RU" but shows "RU".
    const auto comma = rest.find(", ");
    const auto part = rest.substr(0, comma);
    cell += Link(std::string(linkPrefix) + std::string(part), part);
    if (comma == std::string_view::npos) break;
    cell += ", ";
    rest.remove_prefix(comma + 2);
  }
  // A no-break space follows the last link; the capital and currency rows ask for it, the domain
  // and ISO rows do not.
  if (entity) cell += "&#160;";
  return cell + "</td>\n";
}

}  // namespace

// Only spaces change; existing underscores and all other bytes stay, so "Новая Зеландия" becomes
// "Новая_Зеландия".
std::string PageTitle(std::string_view name) {
  std::string title(name);
  for (char& c : title) {
    if (c == ' ') c = '_';
  }
  return title;
}

// Works byte by byte: each of the two UTF-8 bytes of a Cyrillic letter becomes its own %XX, and
// any remaining space becomes %20.
std::string PercentEncode(std::string_view utf8) {
  return PercentEscape(utf8, [](unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') ||
           std::string_view("-_.,:()/").find(static_cast<char>(byte)) != std::string_view::npos;
  });
}

// flags[i] is read for every place index, so flags must be at least as long as places. The title
// is shown with a space, while kCountryListTitle is the address form.
std::string CountryListHtml(const std::vector<Place>& places, const std::vector<Image>& flags) {
  const std::string title = "Страны мира";
  std::string html = Head(title, kCountryListTitle);
  html +=
      "<div class=\"thumb tright\"><div class=\"thumbinner\" style=\"width:222px;\"><a href=\"/"
      "wiki/%D0%A4%D0%B0%D0%B9%D0%BB:Political_map_of_the_world.png\" class=\"image\"><img "
      "alt=\"\" src=\"//upload.wikimedia.org/wikipedia/commons/thumb/4/4f/"
      "Political_map_of_the_world.png/220px-Political_map_of_the_world.png\" width=\"220\" "
      "height=\"110\" class=\"thumbimage\" /></a><div class=\"thumbcaption\">" +
      Link("Политическая карта мира", "Политическая карта") + " мира</div></div></div>\n";
  html += "<p>В списке перечислены <b>страны мира</b>: " + Link("Государство", "государства") +
          ", " + Link("Зависимая территория", "зависимые территории") + " и " +
          Link("Непризнанные и частично признанные государства", "непризнанные государства") +
          " с их " + Link("Флаг", "флагами") + ".</p>\n";
  html +=
      "<div id=\"toc\" class=\"toc\"><div class=\"toctitle\"><h2>Содержание</h2></div>\n"
      "<ul>\n"
      "<li class=\"toclevel-1 tocsection-1\"><a href=\"#.D0.A1.D0.BF.D0.B8.D1.81.D0.BE.D0.BA\">"
      "<span class=\"tocnumber\">1</span> <span class=\"toctext\">Список</span></a></li>\n"
      "<li class=\"toclevel-1 tocsection-2\"><a href=\"#.D0.A1.D0.BC._.D1.82.D0.B0.D0.BA.D0.B6."
      "D0.B5\"><span class=\"tocnumber\">2</span> <span class=\"toctext\">См. также</span></a>"
      "</li>\n"
      "</ul>\n"
      "</div>\n";
  html += Heading(kCountryListTitle, 1, "Список");
  // The region opens on a line whose own sample entry the reader never takes.
  html +=
      "<ul class=\"flaglist\"><li><span class=\"flagicon\"><img alt=\"\" "
      "src=\"//upload.wikimedia.org/wikipedia/commons/thumb/2/2f/Flag_of_the_United_Nations.svg/"
      "44px-Flag_of_the_United_Nations.svg.png\" width=\"44\" height=\"29\" "
      "class=\"thumbborder\" /></span>&#160;" +
      Link("Организация Объединённых Наций", "Организация Объединённых Наций") + "</li>\n";
  // One flagentry line per place, in the order of places, with the flag address in both src and
  // srcset and the stored width and height.
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto address = ImageAddress(flags[i]);
    html += "<li class=\"flagentry\"><span class=\"flagicon\"><img alt=\"\" src=\"" + address +
            "\" width=\"" + std::to_string(flags[i].width) + "\" height=\"" +
            std::to_string(flags[i].height) + "\" class=\"thumbborder\" srcset=\"" + address +
            " 1x\" /></span>&#160;" + Link(places[i].name, places[i].name) + "</li>\n";
  }
  html += "</ul>\n";
  // This heading closes the list region; the </ul> just before it ends the entries.
  html += Heading(kCountryListTitle, 2, "См. также");
  // Links with titles and images after the region, which the reader ignores.
  html +=
      "<ul>\n<li><img alt=\"\" src=\"//upload.wikimedia.org/wikipedia/commons/thumb/c/c4/"
      "Globe_icon.svg/20px-Globe_icon.svg.png\" width=\"20\" height=\"20\" /> " +
      Link("Портал:География", "Портал «География»") + "</li>\n<li>" +
      Link("Список государств", "Список государств") + "</li>\n</ul>\n";
  return html + Tail();
}

// Rows come in a fixed order: the name, the flag and coat images, their captions, then capital,
// currency, domain and ISO, each with the label and value cells on separate lines.
std::string ArticleHtml(const Place& place, const Image& flag, const Image& coat) {
  std::string html = Head(place.name, PageTitle(place.name));
  html += "<table class=\"infobox\" style=\"width:22em;\" data-name=\"Государство\">\n";
  html += "<tr>\n<th colspan=\"2\" class=\"infobox-above\" style=\"font-size:130%;\">" +
          place.name + "</th>\n</tr>\n";
  // The file name is the path after its last '/'. With no '/', rfind gives npos and npos + 1 wraps
  // to 0, so the whole path is used.
  html += "<tr>\n<td style=\"text-align:center;\"><a href=\"/wiki/" +
          PercentEncode("Файл:" + flag.path.substr(flag.path.rfind('/') + 1)) +
          "\" class=\"image\" title=\"Флаг\"><img alt=\"Флаг\" src=\"" + ImageAddress(flag) +
          "\" width=\"" + std::to_string(flag.width) + "\" height=\"" +
          std::to_string(flag.height) + "\" class=\"thumbborder\" /></a></td>\n";
  html += "<td style=\"text-align:center;\"><a href=\"/wiki/" +
          PercentEncode("Файл:" + coat.path.substr(coat.path.rfind('/') + 1)) +
          "\" class=\"image\"><img alt=\"Герб\" src=\"" + ImageAddress(coat) + "\" width=\"" +
          std::to_string(coat.width) + "\" height=\"" + std::to_string(coat.height) +
          "\" /></a></td>\n</tr>\n";
  html += "<tr>\n<td style=\"text-align:center;\">" + Link("Флаг " + place.name, "Флаг") +
          "</td>\n<td style=\"text-align:center;\">" + Link("Герб " + place.name, "Герб") +
          "</td>\n</tr>\n";
  html += "<tr>\n<td><b>" + Link("Столица", "Столица") + "</b></td>\n" +
          ValueCell(place.capital, "", true) + "</tr>\n";
  html += "<tr>\n<td><b>" + Link("Валюта", "Валюта") + "</b></td>\n" +
          ValueCell(place.currency, "", true) + "</tr>\n";
  html += "<tr>\n<td><b><a href=\"/wiki/" + PercentEncode("Домен_верхнего_уровня") +
          "\" title=\"Домен верхнего уровня\">Интернет-домен</a></b></td>\n" +
          ValueCell(place.domain, "", false) + "</tr>\n";
  html += "<tr>\n<td><b><a href=\"/wiki/ISO_3166-1\" title=\"ISO 3166-1\">Код ISO</a></b></td>\n" +
          ValueCell(place.iso, "ISO 3166-2:", false) + "</tr>\n";
  html += "</table>\n";
  html += "<p><b>" + place.name + "</b>&#160;— место в " + Link("Список стран мира", "списке") +
          " стран мира.</p>\n";
  // The edit link uses the underscore form of the name, matching the wgPageName that Head wrote.
  html += Heading(PageTitle(place.name), 1, "Примечания");
  html += "<ol class=\"references\"><li id=\"cite_note-1\"><span class=\"reference-text\">" +
          Link("Страны мира", "Страны мира") + "</span></li></ol>\n";
  return html + Tail();
}

// Uses fixed titles and no place data, so every unknown article gets the same page.
std::string MissingArticleHtml() {
  return Head("Нет такой статьи", "Нет_такой_статьи") +
         "<div class=\"noarticletext\"><p>В Википедии <b>нет статьи</b> с таким названием.</p>"
         "</div>\n" +
         Tail();
}
