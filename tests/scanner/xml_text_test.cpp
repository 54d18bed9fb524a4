// XML bodies as their readers show them: a browser's view of an XML
// document, XHTML as a page, TEI and DocBook by their lines, a feed as a
// feed reader shows it.

#include "scanner/html_tags.h"
#include "scanner/html_text.h"
#include "scanner/web_page_kind.h"
#include "support/thread_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A body read as its reader shows it, by its media type: HTML as a browser
// shows it, XML as a browser's view of an XML document shows it, a feed as
// a feed reader shows it. Read as XML, a CDATA section is text as it stands
// (HTML reads it as a comment up to its first ">"), but for a feed's HTML;
// the text of one element does not run into the next (but in XHTML); a tag
// that ends in "/>" is an empty element; the content of script and style is
// left out. A feed gives the words its reader shows and no others: its
// articles are HTML, in CDATA or escaped, their tags and attributes no
// text, their references decoded. As HTML, "<script/>" and "<style/>" still
// start an element that runs to its end tag, as in a browser.
TEST(HtmlText, XmlReadsAsItsReadersShowIt)
{
    const char* const xml = "application/xml";
    const char* const rss = "application/rss+xml";
    const char* const atom = "application/atom+xml";
    const char* const xhtml = "application/xhtml+xml";
    const char* const html = "text/html";
    struct Case {
        const char* body;
        const char* type;
        const char* text;
    };
    const Case cases[] = {
        // CDATA sections, as XML and as HTML.
        {"<d>rain <![CDATA[falls <b>here</b> &amp; a]]>b</d>", xml, "rain falls <b>here</b> &amp; ab"},
        {"<d>rain <![CDATA[falls <b>here</b> &amp; a]]>b</d>", html, "rain here & a]]>b"},
        {"<p>x</p><![CDATA[ y\n  z ]]><p>w</p>", xml, "x\ny z\nw"},
        {"<p>x</p><![CDATA[ y\n  z ]]><p>w</p>", html, "x\nw"},
        {"<![CDATA[]]>a<![CDATA[<]]>b<![CDATA[open <c>", xml, "a<bopen <c>"},
        {"<![CDATA[]]>a<![CDATA[<]]>b<![CDATA[open <c>", html, "ab"},
        {"<pre><![CDATA[l1\r\n\nl3]]></pre>", xml, "l1\n\nl3"},
        {"<pre><![CDATA[l1\r\n\nl3]]></pre>", html, ""},
        {"<![cdata[x]]>y", xml, "y"},  // the name in capitals only
        {"<![cdata[x]]>y", html, "y"},
        // Outside a feed's HTML a CDATA section is text: DocBook's code, a
        // note, XHTML, an RSS title.
        {"<article><programlisting><![CDATA[if (i<n) total = a<b ? a : b;]]></programlisting></article>", xml,
         "if (i<n) total = a<b ? a : b;"},
        {"<doc><note><![CDATA[x<y and z]]></note></doc>", "application/docbook+xml", "x<y and z"},
        {"<doc><note><![CDATA[<p>deep <b>well</b> &amp; <a href=\"w.html\">spring</a></p>]]></note></doc>", xml,
         "<p>deep <b>well</b> &amp; <a href=\"w.html\">spring</a></p>"},
        {"<html><body><p><![CDATA[x <b>y</b>]]></p></body></html>", xhtml, "x <b>y</b>"},
        // RSS: content:encoded in CDATA, description escaped, a reference
        // escaped twice is the character.
        {"<rss><channel><item><title>Spring</title><content:encoded><![CDATA[<p>quiet <strong>river</strong> "
         "<img src=\"pic.jpg\"/> flows</p>]]></content:encoded></item></channel></rss>",
         rss, "Spring\nquiet river flows"},
        {"<rss version=\"2.0\"><channel><item><description>&lt;p&gt;green &lt;a href=\"http://example.org/x\"&gt;"
         "meadow&lt;/a&gt; grows&lt;/p&gt;</description><pubDate>May</pubDate></item></channel></rss>",
         rss, "green meadow grows"},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://purl.org/rss/1.0/\"><item>"
         "<description>&lt;em&gt;one&lt;/em&gt;</description></item></rdf:RDF>",
         rss, "one"},
        // A WordPress feed on one line: its addresses, dates, language,
        // generator, ids, counts and image give no words; each category is
        // a word of its own.
        {"<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Garden</title><atom:link "
         "href=\"https://blog.example.com/feed/\" rel=\"self\"/><link>https://blog.example.com</link><description>"
         "Seeds</description><lastBuildDate>Mon, 01 Dec 2025 10:00:00 +0000</lastBuildDate><language>en-US"
         "</language><sy:updatePeriod>hourly</sy:updatePeriod><sy:updateFrequency>1</sy:updateFrequency><generator>"
         "https://wordpress.org/?v=6.4</generator><image><url>https://blog.example.com/i.png</url><title>Garden"
         "</title><link>https://blog.example.com</link></image><item><title>Winter Roses</title><link>"
         "https://blog.example.com/winter-roses/</link><comments>https://blog.example.com/winter-roses/#respond"
         "</comments><dc:creator><![CDATA[ann]]></dc:creator><pubDate>Mon, 01 Dec 2025</pubDate><category><![CDATA["
         "winter]]></category><category><![CDATA[frost]]></category><guid isPermaLink=\"false\">"
         "https://blog.example.com/?p=42</guid><description><![CDATA[<p>Pruning &amp; <a href=\"https://x.org\">"
         "mulch</a>&#8230;</p>]]></description><content:encoded><![CDATA[<p>Cut the <strong>canes</strong> low.</p>"
         "]]></content:encoded><wfw:commentRss>https://blog.example.com/winter-roses/feed/</wfw:commentRss>"
         "<slash:comments>3</slash:comments></item></channel></rss>",
         rss, "Garden\nSeeds\nWinter Roses\nann\nwinter\nfrost\nPruning & mulch\xE2\x80\xA6\nCut the canes low."},
        // RSS 1.0: the channel and its items side by side; dc:subject is a
        // category; a text input, links and dates give none.
        {"<rdf:RDF xmlns=\"http://purl.org/rss/1.0/\" xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
         "<channel rdf:about=\"http://x.org/\"><title>Notes</title><link>http://x.org/</link><description>"
         "daily</description></channel><item rdf:about=\"http://x.org/1\"><title>Hail</title><link>http://x.org/1"
         "</link><dc:date>2025-12-01</dc:date><dc:subject>storms</dc:subject></item><textinput><title>Search"
         "</title><name>q</name></textinput></rdf:RDF>",
         rss, "Notes\ndaily\nHail\nstorms"},
        // Atom: type html escaped or in CDATA; xhtml is XHTML (its "&lt;"
        // stays, its inline elements join); text is text.
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"html\">Fish &amp;amp; &lt;em&gt;chips&lt;/em&gt;"
         "</title><entry><content type='html'><![CDATA[<p>hot <a href=\"x\">pie</a></p>]]></content>"
         "<summary type=\"html\">&lt;p&gt;sweet&lt;/p&gt;</summary></entry></feed>",
         atom, "Fish & chips\nhot pie\nsweet"},
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><content type=\"xhtml\">"
         "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p>a &lt; b</p><script>x()</script>line<br/>break <b>gr</b>ass"
         "</div></content></entry></feed>",
         atom, "a < b\nline\nbreak grass"},
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"text\">x &lt;b&gt;</title><entry><summary>"
         "<![CDATA[rain & <falls> here]]></summary></entry></feed>",
         atom, "x <b>\nrain & <falls> here"},
        // An Atom feed's id, dates, links, its own author and rights, an
        // author's email and address and an entry's source give no words;
        // a category shows its label, else its term.
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Harvest</title><subtitle>fields</subtitle>"
         "<id>urn:uuid:60a7</id><updated>2003-12-13T18:30:02Z</updated><link href=\"http://example.org/\"/><author>"
         "<name>Owner</name></author><rights>Copyright</rights><entry><title>Rain</title>"
         "<link href=\"http://example.org/rain\"/><id>urn:uuid:1225</id><published>2003-12-13</published><author>"
         "<name>John Doe</name><email>jd@example.com</email><uri>http://example.com/</uri></author>"
         "<category term=\"weather\" label=\"Weather &amp; sky\"/><category term=\"clouds\"/><summary>wet</summary>"
         "<source><title>Other</title></source></entry></feed>",
         atom, "Harvest\nfields\nRain\nJohn Doe\nWeather & sky\nclouds\nwet"},
        // A feed only when it is one: an RDF record (a catalogue's entry for
        // a book), a SKOS thesaurus, a feed element of another vocabulary
        // (job ads) and an RDF document that does not declare RSS's
        // namespace give all their text, as XML.
        {"<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns:pgterms=\"http://www.gutenberg.org/2009/pgterms/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
         "<pgterms:ebook rdf:about=\"ebooks/10\"><dcterms:title>The King James Bible</dcterms:title><dcterms:creator>"
         "<pgterms:agent><pgterms:name>Anonymous</pgterms:name></pgterms:agent></dcterms:creator><dcterms:subject>"
         "<rdf:Description><rdf:value>Bible</rdf:value></rdf:Description></dcterms:subject><dcterms:language>"
         "<rdf:Description><rdf:value>en</rdf:value></rdf:Description></dcterms:language></pgterms:ebook></rdf:RDF>",
         "application/rdf+xml", "The King James Bible\nAnonymous Bible en"},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns:skos=\"http://www.w3.org/2004/02/skos/core#\"><skos:Concept rdf:about=\"#pottery\"><skos:prefLabel "
         "xml:lang=\"en\">pottery</skos:prefLabel><skos:altLabel>ceramics</skos:altLabel><skos:definition>Vessels of "
         "fired clay.</skos:definition></skos:Concept></rdf:RDF>",
         xml, "pottery ceramics Vessels of fired clay."},
        {"<feed xmlns=\"http://example.org/jobs\"><job><title>Potter</title><company>Clay &amp; Co</company>"
         "<description>Throw pots.</description><city>Leeds</city></job></feed>",
         xml, "Potter\nClay & Co Throw pots. Leeds"},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><channel><title>Notes</title><link>"
         "http://x.org/</link></channel></rdf:RDF>",
         rss, "Notes\nhttp://x.org/"},
        // A feed by its namespace, with or without a prefix: Atom 1.0 and
        // 0.3 (its tagline, its content of a media type), RSS 1.0 and 0.90.
        {"<atom:feed xmlns:atom=\"http://www.w3.org/2005/Atom\"><atom:title>Kiln</atom:title><atom:id>urn:x</atom:id>"
         "<atom:entry><atom:title>Firing</atom:title><atom:updated>2025-12-01</atom:updated><atom:summary "
         "type=\"html\">&lt;p&gt;hot&lt;/p&gt;</atom:summary></atom:entry></atom:feed>",
         atom, "Kiln\nFiring\nhot"},
        {"<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><title>Wheel</title><tagline>spun</tagline>"
         "<modified>2004-01-01T00:00:00Z</modified><entry><title>Bowl</title><id>tag:x,2004:1</id><content "
         "type=\"text/html\" mode=\"escaped\">&lt;p&gt;thin &lt;b&gt;walls&lt;/b&gt;&lt;/p&gt;</content></entry>"
         "</feed>",
         atom, "Wheel\nspun\nBowl\nthin walls"},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns:rss=\"http://purl.org/rss/1.0/\">"
         "<rss:channel><rss:title>Notes</rss:title><rss:link>http://x.org/</rss:link></rss:channel><rss:item>"
         "<rss:title>Hail</rss:title><rss:link>http://x.org/1</rss:link></rss:item></rdf:RDF>",
         rss, "Notes\nHail"},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns=\"http://my.netscape.com/rdf/simple/0.9/\"><channel><title>Old news</title><link>http://x.org/</link>"
         "</channel><item><title>Snow</title><link>http://x.org/2</link></item></rdf:RDF>",
         rss, "Old news\nSnow"},
        // An item or entry without a description, summary or content of its
        // own shows its Media RSS description (in it or in its media:group,
        // as YouTube's feeds give it) or its iTunes summary (as podcasts
        // do), read as its description would be, once; one with a
        // description of its own, before or after them, shows that alone.
        {"<feed xmlns:yt=\"http://www.youtube.com/xml/schemas/2015\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
         "xmlns=\"http://www.w3.org/2005/Atom\"><title>Potter's Wheel</title><entry><id>yt:video:abc</id>"
         "<yt:videoId>abc</yt:videoId><title>Throwing a bowl</title><link rel=\"alternate\" "
         "href=\"https://www.youtube.com/watch?v=abc\"/><author><name>Ann Potter</name><uri>https://www.youtube.com/"
         "channel/UC1</uri></author><published>2025-11-30T12:00:00+00:00</published><media:group><media:title>"
         "Throwing a bowl</media:title><media:content url=\"https://www.youtube.com/v/abc\" type=\"video/mp4\"/>"
         "<media:thumbnail url=\"https://i1.ytimg.com/vi/abc/hqdefault.jpg\"/><media:description>Centre the clay "
         "&amp; open it.\nhttps://example.org/clay</media:description><media:community><media:starRating "
         "count=\"12\"/><media:statistics views=\"345\"/></media:community></media:group></entry><entry><title>"
         "Trimming</title><summary>Own words</summary><media:group><media:description>Not shown</media:description>"
         "</media:group></entry></feed>",
         atom,
         "Potter's Wheel\nThrowing a bowl\nAnn Potter\nCentre the clay & open it. https://example.org/clay\n"
         "Trimming\nOwn words"},
        {"<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
         "xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><title>Clay Talk</title><itunes:author>Ann"
         "</itunes:author><item><title>Glazes</title><itunes:summary><![CDATA[<p>Glazes &amp; kilns</p>]]>"
         "</itunes:summary><itunes:duration>30:00</itunes:duration><enclosure url=\"https://x.org/1.mp3\" "
         "type=\"audio/mpeg\" length=\"1\"/></item><item><title>Wheels</title><itunes:summary>not shown"
         "</itunes:summary><description>own words</description></item><item><title>Kilns</title>"
         "<media:description>first</media:description><itunes:summary>second</itunes:summary></item><item><title>"
         "Clay</title><description> </description><media:group><media:description>one</media:description>"
         "<media:description>two</media:description></media:group></item><item><title>Tools</title><description>"
         "mine</description><media:description>theirs</media:description></item></channel></rss>",
         rss, "Clay Talk\nGlazes\nGlazes & kilns\nWheels\nown words\nKilns\nfirst\nClay\none\nTools\nmine"},
        // RSS's titles, authors and categories that look like HTML are read
        // as feed readers read them: their references decoded and their tags
        // left out, in CDATA or not.
        {"<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><title><![CDATA[Tom &amp; "
         "Jerry's News]]></title><description>a &amp;lt; b &amp;amp; c <b>bold</b><!-- d --></description><item>"
         "<title><![CDATA[Caf&eacute; opens &#8211; finally]]></title><author>ann@x.org (Ann &amp;amp; Bo)</author>"
         "<dc:creator>&lt;b&gt;Cy&lt;/b&gt;</dc:creator><category><![CDATA[<i>caf&eacute;s</i>]]></category>"
         "<dc:subject>R&amp;amp;D</dc:subject></item><item><title>Fish &amp;amp; chips &lt;em&gt;hot&lt;/em&gt;"
         "</title></item></channel></rss>",
         rss,
         "Tom & Jerry's News\na < b & c bold\nCaf\xC3\xA9 opens \xE2\x80\x93 finally\nann@x.org (Ann & Bo)\nCy\n"
         "caf\xC3\xA9s\nR&D\nFish & chips hot"},
        // Elsewhere, no element's text is HTML: a TEI text's "a < b", the
        // description of a document that is no feed.
        {"<TEI><text><p>a &lt; b</p></text></TEI>", "application/tei+xml", "a < b"},
        {"<doc><description>&lt;p&gt;x&lt;/p&gt;</description></doc>", xml, "<p>x</p>"},
        // The text of one element does not run into the next, as a
        // browser's view of XML shows it (<hi> too): a tag ends a word. A
        // line ends where a page's line elements and those of TEI and
        // DocBook (a verse line, a line break, a heading; a paragraph, a
        // title) end one, whatever their prefix, not at a word, a stop, a
        // highlight, an emphasis or a file name. XHTML joins its inline
        // elements as a page does.
        {"<TEI><text><body><lg><l>shall I compare thee</l><l>to a summer day</l></lg><p>line<lb/>next</p><p><w>in"
         "</w><w>the</w><w>beginning</w></p><p><hi>wo</hi>rd</p></body></text></TEI>",
         xml, "shall I compare thee\nto a summer day\nline\nnext\nin the beginning\nwo rd"},
        {"<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><text><body><head>Genesis</head><p><s><w>In</w> <w>the</w> "
         "<w>beginning</w> <w>God</w> <w>created</w> <w>the</w> <w>heaven</w><pc>.</pc></s> <s><w>And</w> "
         "<w>the</w> <w>earth</w><pc>.</pc></s></p></body></text></TEI>",
         "application/tei+xml", "Genesis\nIn the beginning God created the heaven .\nAnd the earth ."},
        {"<article xmlns=\"http://docbook.org/ns/docbook\"><title>Filters</title><section><title>Use</title><para>"
         "Pass the <emphasis>filter</emphasis> over <filename>a.txt</filename> first.</para><para>Then "
         "<command>sort</command> it.</para></section></article>",
         "application/docbook+xml", "Filters\nUse\nPass the filter over a.txt first.\nThen sort it."},
        {"<office:document><office:body><office:text><text:p>one <text:span>two</text:span></text:p><text:p>three"
         "</text:p></office:text></office:body></office:document>",
         xml, "one two\nthree"},
        {"<html><body><p>pe<b>ar</b> and<br/>plum</p></body></html>", xhtml, "pear and\nplum"},
        // A document type's internal subset is no text, whatever its quoted
        // values and comments hold.
        {"<!DOCTYPE doc PUBLIC \"-//x>y//EN\" \"d.dtd\" [ <!ENTITY sig \"<b>x</b>\"> <!-- ] > --> <!ENTITY q 'a ]> "
         "b'> <?pi ]>?> ]><doc>text</doc>",
         xml, "text"},
        // Empty elements in XML, XHTML among it.
        {"<doc><style/><p>silver moon</p><script/><p>bright star</p></doc>", xml, "silver moon\nbright star"},
        {"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><script src=\"a.js\"/><style type=\"text/css\"/>"
         "</head><body><p>apple blossom</p></body></html>",
         xhtml, "apple blossom"},
        {"a<pre/>b  c<br/>d", xml, "a\nb c\nd"},
        // Script and style hold XML: a CDATA section hides its "</script>".
        {"<p>a</p><script><![CDATA[document.write(\"</script>\")]]></script><style><![CDATA[p{}]]></style><p>b</p>",
         xml, "a\nb"},
        // As HTML, nothing changes.
        {"<p>a</p><script/><p>b</p></script>c", html, "a\nc"},
        {"<p>a</p><style/>b", html, "a"},
        {"<rss><channel><description>&lt;p&gt;x&lt;/p&gt;</description></channel></rss>", html, "<p>x</p>"},
        {"<p>pe<b>ar</b> and<br>plum</p>", html, "pear and\nplum"},
        // An Atom entry's dc:subject (Blogger's and Movable Type's feeds) is
        // a category, as in RSS, its text text; the feed's own gives none.
        {"<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
         "<title>Kiln notes</title><dc:subject>blog</dc:subject><entry><title>Glaze</title><dc:subject>pottery"
         "</dc:subject><dc:subject>C&lt;T&gt; &amp; kilns</dc:subject><content type=\"text/html\" mode=\"escaped\">"
         "&lt;p&gt;fired&lt;/p&gt;</content></entry></feed>",
         atom, "Kiln notes\nGlaze\npottery\nC<T> & kilns\nfired"},
        {"<atom:feed xmlns:atom=\"http://www.w3.org/2005/Atom\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
         "<atom:entry><atom:title>Bowl</atom:title><atom:category term=\"clay\"/><dc:subject>wheel</dc:subject>"
         "</atom:entry></atom:feed>",
         atom, "Bowl\nclay\nwheel"},
        // A Media RSS description within a media:content, of the item or of
        // its media:group (photo and video feeds), is a summary in the
        // item's place as well.
        {"<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><title>Photos</title><item>"
         "<title>Dusk</title><media:content url=\"https://x.org/1.jpg\" medium=\"image\"><media:title>IMG_1"
         "</media:title><media:description type=\"html\">&lt;p&gt;Red &lt;b&gt;sky&lt;/b&gt;&lt;/p&gt;"
         "</media:description></media:content></item><item><title>Dawn</title><media:group><media:content "
         "url=\"https://x.org/2.mp4\"><media:description>Mist rising</media:description></media:content>"
         "<media:content url=\"https://x.org/3.mp4\"><media:description>second</media:description></media:content>"
         "</media:group></item><item><title>Noon</title><media:content url=\"https://x.org/4.jpg\">"
         "<media:description>theirs</media:description></media:content><description>mine</description></item>"
         "</channel></rss>",
         rss, "Photos\nDusk\nRed sky\nDawn\nMist rising\nNoon\nmine"},
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:media=\"http://search.yahoo.com/mrss/\"><entry><title>"
         "Clip</title><media:content url=\"https://x.org/v.mp4\"><media:description>Wet clay</media:description>"
         "</media:content></entry></feed>",
         atom, "Clip\nWet clay"},
        // An item's description and content:encoded that say the same, in
        // either order, escaped or in CDATA, are read once; in another item,
        // or saying more, both are.
        {"<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"><channel><title>Blog"
         "</title><item><title>Same</title><description>&lt;p&gt;Bread &amp;amp; &lt;i&gt;butter&lt;/i&gt;&lt;/p&gt;"
         "</description><category>food</category><content:encoded><![CDATA[<p>Bread &amp; <i>butter</i></p>]]>"
         "</content:encoded></item><item><title>Swap</title><content:encoded>&lt;p&gt;jam&lt;/p&gt;"
         "</content:encoded><description>jam</description></item><item><title>Longer</title><description>Bread"
         "</description><content:encoded><![CDATA[<p>Bread and butter</p>]]></content:encoded></item><item><title>"
         "Again</title><description>Bread</description></item></channel></rss>",
         rss, "Blog\nSame\nBread & butter\nfood\nSwap\njam\nLonger\nBread\nBread and butter\nAgain\nBread"},
        // So are an Atom entry's summary and content, of type text, html or
        // xhtml, in either order.
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>Same</title><summary>Bread &amp; butter"
         "</summary><content>Bread &amp; butter</content></entry><entry><title>Html</title><summary>Rain falls"
         "</summary><content type=\"html\">&lt;p&gt;Rain &lt;b&gt;falls&lt;/b&gt;&lt;/p&gt;</content></entry><entry>"
         "<title>After</title><content type=\"html\"><![CDATA[<p>Snow</p>]]></content><summary type=\"text\">Snow"
         "</summary></entry><entry><title>Xhtml</title><summary>Hail</summary><content type=\"xhtml\"><div "
         "xmlns=\"http://www.w3.org/1999/xhtml\"><p>Hail</p></div></content></entry><entry><title>More</title>"
         "<summary>Sleet</summary><content>Sleet and more</content></entry><entry><title>Other</title><summary>"
         "Bread &amp; butter</summary></entry></feed>",
         atom,
         "Same\nBread & butter\nHtml\nRain falls\nAfter\nSnow\nXhtml\nHail\nMore\nSleet\nSleet and more\nOther\n"
         "Bread & butter"},
        // A summary shown in the place of an item's own gives way to one of
        // its own that follows, whatever stands between (the empty lines of
        // its preformatted text too); one that follows another item's start
        // within it comes too late.
        {"<rss><channel><item><itunes:summary>held</itunes:summary><title>After</title><description>own"
         "</description></item><item><media:description>&lt;pre&gt;a\n\n&lt;/pre&gt;</media:description><title>Next"
         "</title><description>mine</description></item><item><media:description>&lt;pre&gt;\n\n\n&lt;/pre&gt;"
         "</media:description><title>Then</title><description>too</description></item><item><media:description>"
         "kept</media:description><item><title>inner</title></item><description>also</description></item></channel>"
         "</rss>",
         rss, "After\nown\nNext\nmine\nThen\ntoo\nkept\ninner\nalso"},
        // RSS's titles, authors and categories are HTML only where they look
        // like it: an end tag or a reference, every tag one of an article's
        // elements and every named reference HTML's; else text, "<" and all,
        // in CDATA or not.
        {"<rss><channel><title>Using std::vector&lt;int&gt; in modern code</title><item><title>When x &lt;y holds"
         "</title><category>C&lt;T&gt; templates</category><author>Ann &lt;ann@example.org&gt;</author><dc:creator>"
         "Bo &lt;bo@example.org&gt;</dc:creator><dc:subject><![CDATA[C<T> & more]]></dc:subject></item><item><title>"
         "The &lt;textarea&gt; trap</title><description>after it</description></item></channel></rss>",
         rss,
         "Using std::vector<int> in modern code\nWhen x <y holds\nC<T> templates\nAnn <ann@example.org>\n"
         "Bo <bo@example.org>\nC<T> & more\nThe <textarea> trap\nafter it"},
        {"<rss><channel><item><title>A &lt;b&gt;bold&lt;/b&gt; move</title><category><![CDATA[Using "
         "std::vector<int>]]></category><author><![CDATA[A <b>bold</b> move]]></author><dc:creator>A <i>bold</i> "
         "move</dc:creator><category>Tea &amp;#38; cake</category><dc:subject>Tea &amp;amp; &lt;em&gt;cake"
         "</dc:subject></item></channel></rss>",
         rss, "A bold move\nUsing std::vector<int>\nA bold move\nA bold move\nTea & cake\nTea & cake"},
        {"<rss><channel><item><title>&lt;i&gt;x&lt;/i&gt; &amp;nosuch; y</title><category>&lt;script&gt;alert(1)"
         "&lt;/script&gt; z</category><author>&lt;b&gt;x&lt;/b&gt; &lt;int&gt;</author></item></channel></rss>",
         rss, "<i>x</i> &nosuch; y\n<script>alert(1)</script> z\n<b>x</b> <int>"},
        // An element that stands in an RSS title, author or category (not
        // escaped) is no text of it: its text is read, its tags and their
        // attributes are not. A line element of a page ends a line, another
        // of HTML's joins the text around it, one of another vocabulary (an
        // author's name and email) ends a word; script is left out. Only
        // the text its references and CDATA sections give is judged as
        // HTML, whatever elements stand around it.
        {"<rss xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><item><title>Line one<br/>Line two</title>"
         "</item><item><title>Hello <img src=\"x.png\"/> world</title><author><name>John Smith</name><email>"
         "js@example.org</email></author><dc:creator><name>Jane Roe</name></dc:creator></item><item><title>Use "
         "<code>x</code> and <foo>y</foo> ok</title><category>Go <a href=\"http://x.org/y\" title=\"tip\">here</a> "
         "<foo kind=\"z\">now</foo></category><dc:subject>Empty <foo/><bar></bar>here</dc:subject><title>Hello "
         "<b>w</b>orld <name>w</name>orld</title><title>x <script>alert(1)</script><style/> y</title></item>"
         "</channel></rss>",
         rss,
         "Line one\nLine two\nHello world\nJohn Smith js@example.org\nJane Roe\nUse x and y ok\nGo here now\n"
         "Empty here\nHello world w orld\nx y"},
        {"<rss><channel><item><title>A &lt;b&gt;bold&lt;/b&gt; <em>move</em></title><title>vector&lt;int&gt; "
         "<em>move</em></title><category>a <b>x</b> &lt;c&gt; d</category><title>&lt;b&gt;x <i>y</i> z&lt;/b&gt;"
         "</title><title><span>A &lt;b&gt;bold&lt;/b&gt; move</span></title><title><![CDATA[Line one<br/>Line two]]>"
         "</title><author>&lt;name&gt;John&lt;/name&gt;</author><category>Tea &amp;amp;<br/>cake</category></item>"
         "</channel></rss>",
         rss,
         "A bold move\nvector<int> move\na x <c> d\nx y z\nA bold move\nLine one<br/>Line two\n<name>John</name>\n"
         "Tea &\ncake"},
        // A DocBook document (by DocBook 5's namespace, or a document type
        // that names DocBook) and a TEI one (by its root, or TEI's
        // namespace): an element within a sentence ends no line, headings
        // stand on lines of their own, a TEI sentence, utterance or block is
        // a line. Other XML keeps its lines at those names.
        {"<article xmlns=\"http://docbook.org/ns/docbook\"><section><title>Options</title><para>Use <option>-v"
         "</option> to print every <replaceable>file</replaceable> name; <option>--quiet</option> turns it off."
         "</para></section></article>",
         "application/docbook+xml", "Options\nUse -v to print every file name; --quiet turns it off."},
        {"<!DOCTYPE refentry PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
         "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\"><refentry><refsect1><title>Options</title>"
         "<variablelist><varlistentry><term><option>-v</option>, <option>--verbose</option></term><listitem><para>"
         "Say <option>-q</option> to stop.</para></listitem></varlistentry></variablelist></refsect1></refentry>",
         xml, "Options\n-v , --verbose\nSay -q to stop."},
        {"<db:article xmlns:db=\"http://docbook.org/ns/docbook\"><db:para>Use <db:option>-v</db:option> "
         "now</db:para></db:article>",
         xml, "Use -v now"},
        {"<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><teiHeader><fileDesc><titleStmt><title>Plays</title><author>Ann"
         "</author></titleStmt></fileDesc></teiHeader><text><body><div><head>On <title>Hamlet</title></head><p>He "
         "read <title>Hamlet</title> twice.</p><lg><l>Of <title>Lear</title> I sing</l></lg><listBibl><bibl>Ann, "
         "<title>Plays</title>, 1603.</bibl></listBibl><p><s>One.</s> <s>Two <title>T</title> too.</s></p><u>Hello "
         "there</u><u>Hi</u><ab>A block</ab></div></body></text></TEI>",
         "application/tei+xml",
         "Plays\nAnn\nOn Hamlet\nHe read Hamlet twice.\nOf Lear I sing\nAnn, Plays , 1603.\nOne.\nTwo T too.\n"
         "Hello there\nHi\nA block"},
        {"<tei:TEI xmlns:tei=\"http://www.tei-c.org/ns/1.0\"><tei:text><tei:p><tei:s>a</tei:s><tei:s>b</tei:s>"
         "</tei:p></tei:text></tei:TEI>",
         xml, "a\nb"},
        {"<TEI.2><text><p>x <title>T</title> y</p></text></TEI.2>", xml, "x T y"},
        // Each entry of a bibliography on a line of its own; one cited in a
        // paragraph within its line.
        {"<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><text><back><listBibl><bibl>Ann, <title>Plays</title>.</bibl>"
         "<bibl>Bob, <title>Poems</title>.</bibl></listBibl><p>See <bibl>Ann 1603</bibl> too.</p></back></text></TEI>",
         xml, "Ann, Plays .\nBob, Poems .\nSee Ann 1603 too."},
        {"<teiCorpus><TEI><text><p><s>a</s><s>b</s></p></text></TEI></teiCorpus>", xml, "a\nb"},
        {"<doc><p><s>a</s><s>b</s> <title>T</title> c <option>d</option> e</p></doc>", xml, "a b\nT\nc\nd\ne"},
        {"<article><para>Use <option>-v</option> now</para></article>", xml, "Use\n-v\nnow"},
        {"<!DOCTYPE doc SYSTEM \"doc.dtd\" [<!ENTITY d \"DocBook\">]><doc><p>x <title>T</title> <s>y</s></p></doc>",
         xml, "x\nT\ny"},
    };
    const auto whole = [] { return true; };
    for (const Case& c : cases) {
        const MarkupKind kind =
            ReadingOfWebBody(c.type, c.body) == WebBodyReading::Xml ? MarkupKind::Xml : MarkupKind::Html;
        EXPECT_EQ(HtmlToText(wxString::FromUTF8(c.body), whole, kind), wxString::FromUTF8(c.text))
            << c.type << ": " << c.body;
    }
}

// A feed whose items nest in each other, each ended with an element left
// open in it, is read in time that grows as its length, not as its square:
// whether an item shows a summary in the place of its own is settled where
// the reader ends the item, and nothing is read twice.
TEST(HtmlText, AFeedOfNestedItemsIsReadInLinearTime)
{
    struct Shape {
        const char* item;  // the end of each item
        const char* text;  // the lines each item gives
    };
    const Shape shapes[] = {
        {"<media:description>w</media:description><z></item>", "\nw"},
        {"<media:description>w</media:description><title>v</title><description>d</description><z></item>", "\nv\nd"},
    };
    const auto whole = [] { return true; };
    for (const Shape& shape : shapes) {
        const auto seconds = [&](int items) {
            std::string body = "<rss><channel><title>t</title>", lines = "t";
            for (int k = 0; k < items; ++k)
                body += "<item>";
            for (int k = 0; k < items; ++k) {
                body += shape.item;
                lines += shape.text;
            }
            body += "</channel></rss>";
            const wxString feed = wxString::FromUTF8(body), text = wxString::FromUTF8(lines);
            return BestThreadSeconds([&](int run) {
                const wxString read = HtmlToText(feed, whole, MarkupKind::Xml);
                if (run == 0) {
                    EXPECT_EQ(read, text) << shape.item;
                }
            });
        };
        const double small = seconds(1000), large = seconds(1000 * kGrowthStep);
        EXPECT_LT(large, kGrowthLimit * small) << shape.item << ": " << small << " s, " << large << " s";
    }
}

}  // namespace
