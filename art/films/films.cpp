// films.cpp -- both films made, checked against the manifest's lengths, encoded and put on contact sheets.
#include "films/films.h"

#include <algorithm>
#include <cmath>

using namespace films;

void MakeFilms()
{
    MakeTreats();
    garden = LoadMap("m01", Rgb(222, 198, 146));
    attic = LoadMap("m02", Rgb(60, 48, 44));
    std::vector<std::vector<float>> effects = SoundEffects();
    const Film films[FilmCount] = {Intro(), Outro()};
    // The designed films, then each language's twins: the same shots with
    // the language's words on their title cards and signs.
    for (int language = 0; language < LanguageCount; ++language) {
        if (language != LangCzech && !languages[language].folder) continue;
        SetArtLanguage(language);
        for (int id = 0; id < FilmCount; ++id) {
            const Film& f = films[id];
            if (f.length < filmFiles[id].minSeconds || f.length > filmFiles[id].maxSeconds)
                Fail(std::string(f.name) + ": " + std::to_string(f.length) + " s is outside the manifest's length");
            Encode(f, effects);
            ContactSheet(f);
        }
    }
    SetArtLanguage(LangCzech);
    cairo_surface_destroy(garden.surface);
    cairo_surface_destroy(attic.surface);
}
