"""The list of media: the built-in ones, the default media file and a named one, with their problems."""
import textwrap

import pytest

import raylith
from raylith import format_general

TWO_MEDIA = textwrap.dedent("""\
    [[medium]]
    name = "Yb:YAG"
    sigma_las = 2e-20
    lambda_las = 1.03e-6
    tau_las = 9.5e-4
    lambda_pump = 9.4e-7
    pump_loss = 0.1
    level_count = 4
    source = "a data sheet"
    [[medium]]
    name = "Er:glass"
    sigma_las = 8e-21
    lambda_las = 1.535e-6
    tau_las = 8e-3
    lambda_pump = 9.8e-7
    level_count = 2
    [[medium]]
    name = "Nd:YVO4"
    sigma_las = 1.14e-18
    lambda_las = 1.064e-6
    tau_las = 1e-4
    lambda_pump = 8.08e-7
    """)


def test_the_built_in_media():
    media = raylith.media()
    assert len(media) == 19
    ruby = media[4]
    assert (ruby.position, ruby.name, ruby.source, ruby.level_count) == (5, "Ruby (Al2O3:Cr)", "", 3)
    assert (ruby.sigma_las, ruby.lambda_las, ruby.tau_las, ruby.lambda_pump, ruby.pump_loss) == (
        2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2)
    # The window's report of ruby, and the floats behind its numbers.
    assert ruby.report_lines == ("sigma_las=2.5E-20cm^2", "lambda_las=694nm", "tau_las=0.003sec", "tau_las=3000mcs",
                                 "hv_las=2.86167146974063E-19J", "hv_las=1.7885446685879eV",
                                 "Es=11.4466858789625J/cm^2", "Is=3815.56195965418W/cm^2")
    # Without sigma_abs of its own, ruby absorbs as strongly as it emits and
    # a four-level medium not at all; the ion density is ruby's own.
    assert (ruby.sigma_abs, ruby.ion_density, media[0].sigma_abs) == (2.5e-20, 2.25e19, 0.0)
    assert format_general(ruby.hv_las) == "2.86167146974063E-19"
    assert format_general(ruby.saturation_fluence) == "11.4466858789625"
    assert format_general(ruby.saturation_intensity) == "3815.56195965418"
    with pytest.raises(AttributeError):
        ruby.sigma_las = 1.0


def test_a_named_file_with_a_problem_raises_every_problem(tmp_path):
    path = tmp_path / "media.toml"
    path.write_text(TWO_MEDIA)
    with pytest.raises(raylith.MediaFileError) as raised:
        raylith.media(path)
    assert isinstance(raised.value, ValueError)
    assert raised.value.problems == [f"{path}:16: level_count: must be the integer 3 or 4 (got 2)"]
    assert f"{path}:16: level_count" in str(raised.value)
    with pytest.raises(raylith.MediaFileError, match="cannot be read"):
        raylith.media(tmp_path / "absent.toml")
    with pytest.raises(raylith.MediaFileError):
        raylith.rod("Yb:YAG", diameter=0.5, media_file=path)


def test_the_default_file_warns_and_keeps_its_valid_media(empty_config_home, calc):
    (empty_config_home / "raylith").mkdir(parents=True)
    (empty_config_home / "raylith" / "media.toml").write_text(TWO_MEDIA)
    with pytest.warns(raylith.MediaFileWarning, match="level_count: must be the integer 3 or 4"):
        media = raylith.media()
    assert [(m.position, m.name, m.source) for m in media[19:]] == [(20, "Yb:YAG", "a data sheet"),
                                                                    (22, "Nd:YVO4", "")]
    # Chosen by position (the medium left out keeps its number 21), by name or as an object: the same rod,
    # the rod raylith-calc makes of the same file.
    [row] = calc("rod", "22", "--diameter", "0.5", "--stored-energy", "1")
    with pytest.warns(raylith.MediaFileWarning):
        by_position = raylith.rod(22, diameter=0.5, stored_energy=1)
    with pytest.warns(raylith.MediaFileWarning):
        by_name = raylith.rod("nd:yvo4", diameter=0.5, stored_energy=1)
    by_object = raylith.rod(media[20], diameter=0.5, stored_energy=1)
    assert by_position.texts["gain"] == by_name.texts["gain"] == by_object.texts["gain"] == row["gain"]
    assert by_position.ln_gain == by_name.ln_gain == by_object.ln_gain
    with pytest.warns(raylith.MediaFileWarning), pytest.raises(raylith.InputError, match="medium 21 .* left out"):
        raylith.rod(21, diameter=0.5)


def test_an_exact_name_wins_over_a_longer_one(tmp_path):
    path = tmp_path / "media.toml"
    path.write_text(TWO_MEDIA.replace('level_count = 2\n', '').replace('name = "Yb:YAG"', 'name = "Nd:YVO4 (c-cut)"'))
    assert raylith.media(path)[-1].name == "Nd:YVO4"
    assert raylith.amplify("ND:YVO4", diameter=0.5, stored_energy=1, input_energy=0.1, media_file=path).error == ""
    chosen = [m for m in raylith.media(path) if m.name == "Nd:YVO4"][0]
    by_name = raylith.rod("Nd:YVO4", diameter=0.5, stored_energy=1, media_file=path)
    assert by_name.ln_gain == raylith.rod(chosen, diameter=0.5, stored_energy=1).ln_gain


def test_sigma_abs_and_ion_density_own_or_default_as_raylith_calc_lists_them(tmp_path, calc):
    path = tmp_path / "media.toml"
    path.write_text(textwrap.dedent("""\
        [[medium]]
        name = "Yb:YAG"
        sigma_las = 2e-20
        lambda_las = 1.03e-6
        tau_las = 9.5e-4
        lambda_pump = 9.4e-7
        level_count = 3
        sigma_abs = 1.1e-21
        ion_density = 1.38e20
        """))
    media = raylith.media(path)
    ruby, yb = media[4], media[19]
    assert (ruby.sigma_abs_from, ruby.ion_density_from, media[0].sigma_abs_from) == ("default", "default", "default")
    assert (yb.sigma_abs, yb.sigma_abs_from, yb.ion_density, yb.ion_density_from) == (1.1e-21, "own", 1.38e20, "own")
    rows = calc("media", "--media-file", str(path))
    for medium, row in zip(media, rows):
        assert (format_general(medium.sigma_abs), medium.sigma_abs_from) == (row["sigma_abs"], row["sigma_abs_from"])
        assert (format_general(medium.ion_density), medium.ion_density_from) == (row["ion_density"],
                                                                                   row["ion_density_from"])
    assert "sigma_abs" in raylith.media.__doc__ and "ion_density" in raylith.media.__doc__
